#!/usr/bin/env python3
"""Installs a build (stripped) into a scratch prefix and checks every file it
puts there, the links of the installed README and the manual page; then
checks the FreeDOS zip: its exact names, 8.3 and upper case, CR LF text, the
LSM fields, the licence, the program identical to the build's and the sources
of the commit it was built from; and the SVP for SvarDOS: its names, its LSM
in SvarDOS's form, and every other file the same bytes as the zip's."""

import argparse
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def expected_install(source, host, dos):
    names = {"share/doc/zembrix/README.md", "share/doc/zembrix/MACHINES.md",
             "share/doc/zembrix/ZEMBRI18.DOC", "share/doc/zembrix/LICENSE",
             "share/doc/zembrix/DEMO.BAT"}
    names |= {f"share/doc/zembrix/examples/{p.name}" for p in (source / "examples").glob("*.BAT")}
    names |= {f"share/zembrix/machines/{p.name}" for p in (source / "machines").glob("*.toml")}
    names.add("share/zembrix/machines/README.md")
    if host:
        names |= {"bin/zembrix", "share/man/man1/zembrix.1"}
    if dos:
        names.add("share/zembrix/dos/ZEMBRIX.COM")
    return names


def check_install(args):
    source = Path(args.source)
    with tempfile.TemporaryDirectory() as scratch:
        prefix = Path(scratch) / "usr"
        run = subprocess.run(["cmake", "--install", args.build, "--prefix", str(prefix), "--strip"],
                             capture_output=True, text=True, check=False)
        check(run.returncode == 0, f"cmake --install failed: {run.stdout}{run.stderr}")
        found = {str(p.relative_to(prefix)) for p in prefix.rglob("*") if p.is_file()}
        want = expected_install(source, args.host == "1", args.dos == "1")
        for name in sorted(want - found):
            check(False, f"not installed: {name}")
        for name in sorted(found - want):
            check(False, f"installed but not expected: {name}")
        check(len([n for n in found if n.endswith(".toml")]) > 0, "no machine profile installed")
        if args.host == "1" and (prefix / "bin/zembrix").exists():
            # The installed program runs on its own, away from the build and the sources.
            ran = subprocess.run([str(prefix / "bin/zembrix"), "+E"], cwd=scratch,
                                 capture_output=True, check=False, timeout=60)
            check(ran.returncode == 9, f"installed zembrix +E exits {ran.returncode}, not 9")
            check_man_page(prefix)
        check_readme_links(prefix / "share/doc/zembrix/README.md")
        check((prefix / "share/doc/zembrix/LICENSE").read_bytes() ==
              (source / "LICENSE").read_bytes(), "installed LICENSE differs from the sources'")


LINK = re.compile(r"\[[^]]*\]\(([^)]*)\)")


def check_readme_links(readme):
    """Every link of the installed README leads to a file installed beside it."""
    for target in LINK.findall(readme.read_text()):
        if re.match(r"^[a-z]+:", target):
            continue
        check((readme.parent / target).exists(), f"installed README links to {target}: not there")


def check_man_page(prefix):
    """man -l of the installed page shows every option that --help lists."""
    helped = subprocess.run([str(prefix / "bin/zembrix"), "--help"], capture_output=True,
                            text=True, check=False).stdout
    options = re.findall(r"^  (--[a-z-]+)", helped, re.M)
    check(len(options) >= 5, f"--help lists only {options}")
    environment = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", PAGER="cat",
                       MANPAGER="cat")
    shown = subprocess.run(["man", "-l", str(prefix / "share/man/man1/zembrix.1")],
                           capture_output=True, text=True, env=environment, check=False)
    check(shown.returncode == 0, f"man -l fails: {shown.stderr}")
    page = re.sub(r".\x08", "", shown.stdout)
    for option in options:
        check(re.search(r"^\s+" + re.escape(option) + r"\b", page, re.M) is not None,
              f"man -l zembrix.1 does not show {option}")


DOS_NAME = re.compile(r"^[A-Z0-9_$~!#%&{}()@'^-]{1,8}(\.[A-Z0-9_$~!#%&{}()@'^-]{1,3})?$")
LSM_FIELDS = ("Title", "Version", "Entered-date", "Description", "Summary", "Keywords", "Author",
              "Maintained-by", "Primary-site", "Platforms", "Copying-policy")


def tracked_files(source):
    """The files of the commit the sources are at; None unless they are a git checkout of
    their own (a tarball unpacked inside another checkout is not)."""
    top = subprocess.run(["git", "-C", str(source), "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True, check=False)
    if top.returncode != 0 or Path(top.stdout.strip()).resolve() != source.resolve():
        return None
    listed = subprocess.run(["git", "-C", str(source), "ls-tree", "-r", "--name-only", "HEAD"],
                            capture_output=True, text=True, check=True)
    return set(listed.stdout.splitlines())


def doc_names(source):
    """The manual, the demo, the examples and the licence: the texts both packages carry."""
    docs = {"ZEMBRI18.DOC", "DEMO.BAT"} | {p.name for p in (source / "examples").glob("*.BAT")}
    return docs | {"LICENSE.TXT"}


def member(package, name):
    """A file's bytes, or None when it is missing (check_layout says so)."""
    return package.read(name) if name in package.namelist() else None


def check_layout(package, what, want, binaries):
    """Exactly the files wanted, every name 8.3, every file but the binaries CR LF text."""
    names = package.namelist()
    files = {n for n in names if not n.endswith("/")}
    check(files == want, f"{what} holds {sorted(files)}, wants {sorted(want)}")
    for name in names:
        for part in name.rstrip("/").split("/"):
            check(DOS_NAME.match(part) is not None, f"{what}: not a DOS 8.3 name: {name}")
    for name in files - binaries:
        text = package.read(name)
        check(text.count(b"\n") > 0 and text.count(b"\n") == text.count(b"\r\n"),
              f"{what}: {name}: not CR LF text")


def check_zip(args):
    source = Path(args.source)
    want = {"APPINFO/ZEMBRIX.LSM", "BIN/ZEMBRIX.COM", "SOURCE/ZEMBRIX/SOURCES.ZIP"}
    want |= {f"DOC/ZEMBRIX/{d}" for d in doc_names(source)}
    with zipfile.ZipFile(args.zip) as package:
        check_layout(package, "zip", want, {"BIN/ZEMBRIX.COM", "SOURCE/ZEMBRIX/SOURCES.ZIP"})
        check(member(package, "BIN/ZEMBRIX.COM") == Path(args.com).read_bytes(),
              "BIN/ZEMBRIX.COM differs from the build's ZEMBRIX.COM")
        lsm = package.read("APPINFO/ZEMBRIX.LSM").decode("ascii").split("\r\n")
        check(lsm[0] == "Begin3" and "End" in lsm, "LSM is not framed by Begin3 and End")
        fields = dict(line.split(":", 1) for line in lsm if ":" in line)
        for field in LSM_FIELDS:
            check(fields.get(field, "").strip() != "", f"LSM has no {field}")
        check(fields.get("Version", "").strip() == args.version,
              f"LSM version {fields.get('Version')!r}, not {args.version}")
        check(all(len(line) <= 80 for line in lsm), "LSM line longer than 80 characters")
        check(re.match(r"^\d{4}-\d{2}-\d{2}$", fields.get("Entered-date", "").strip()) is not None,
              f"LSM Entered-date {fields.get('Entered-date')!r} is not YYYY-MM-DD")
        check("MIT" in fields.get("Copying-policy", ""), "LSM Copying-policy does not say MIT")
        licence = package.read("DOC/ZEMBRIX/LICENSE.TXT").replace(b"\r\n", b"\n")
        check(licence == (source / "LICENSE").read_bytes().replace(b"\r\n", b"\n"),
              "DOC/ZEMBRIX/LICENSE.TXT is not the project's LICENSE")
        with zipfile.ZipFile(io.BytesIO(package.read("SOURCE/ZEMBRIX/SOURCES.ZIP"))) as sources:
            held = {n for n in sources.namelist() if not n.endswith("/")}
            tracked = tracked_files(source)
            check(tracked is not None and held == tracked,
                  "SOURCES.ZIP does not hold the files of the commit: "
                  f"{sorted((held ^ (tracked or set())))[:5]}")
            check(sources.read("LICENSE") == (source / "LICENSE").read_bytes(),
                  "SOURCES.ZIP holds another LICENSE")


def check_svp(args):
    """SvarDOS's layout: the record under APPINFO, the rest under PROGS/ZEMBRIX but the
    sources, which keep the FreeDOS zip's place; every file as the checked zip holds it."""
    source = Path(args.source)
    program, sources = "PROGS/ZEMBRIX/ZEMBRIX.COM", "SOURCE/ZEMBRIX/SOURCES.ZIP"
    want = {"APPINFO/ZEMBRIX.LSM", program, sources}
    want |= {f"PROGS/ZEMBRIX/{d}" for d in doc_names(source)}
    with zipfile.ZipFile(args.svp) as svp, zipfile.ZipFile(args.zip) as freedos:
        check_layout(svp, "SVP", want, {program, sources})
        check(member(svp, program) == Path(args.com).read_bytes(),
              f"{program} differs from the build's ZEMBRIX.COM")
        for name in doc_names(source):
            ours = member(svp, f"PROGS/ZEMBRIX/{name}")
            check(ours is None or ours == member(freedos, f"DOC/ZEMBRIX/{name}"),
                  f"SVP's {name} differs from the FreeDOS zip's")
        check(member(svp, sources) == member(freedos, sources),
              "SVP's SOURCES.ZIP differs from the zip's")
        # SvarDOS's own packages: lower-case keys, a version and a description, nothing else.
        lsm = (member(svp, "APPINFO/ZEMBRIX.LSM") or b"").decode("ascii").split("\r\n")
        check(len(lsm) == 3 and lsm[0] == f"version: {args.version}" and lsm[2] == "" and
              re.match(r"^description: \S", lsm[1]) is not None,
              f"SVP's LSM is not a version {args.version} and a description line: {lsm}")
        fields = dict(line.split(":", 1) for line in
                      freedos.read("APPINFO/ZEMBRIX.LSM").decode("ascii").split("\r\n")
                      if ":" in line)
        check(lsm[1:2] == ["description: " + fields.get("Description", "").strip()],
              "SVP's description is not the FreeDOS LSM's Description")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--build", "--source", "--version", "--host", "--dos"):
        parser.add_argument(option, required=True)
    parser.add_argument("--zip")
    parser.add_argument("--com")
    parser.add_argument("--svp")
    args = parser.parse_args()
    check_install(args)
    if args.dos == "1" and shutil.which("zip") and tracked_files(Path(args.source)) is not None:
        check(args.zip is not None, "ZEMBRIX.COM is built but no FreeDOS package is made")
        check(args.svp is not None, "ZEMBRIX.COM is built but no SVP is made")
    if args.zip:
        check_zip(args)
    if args.zip and args.svp:
        check_svp(args)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
