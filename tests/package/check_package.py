#!/usr/bin/env python3
"""Installs a build into a scratch prefix and checks every file it puts there;
then checks the FreeDOS zip: its exact names, 8.3 and upper case, CR LF text,
the LSM fields, and the program identical to the build's."""

import argparse
import re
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
             "share/doc/zembrix/ZEMBRI18.DOC",
             "share/doc/zembrix/DEMO.BAT"}
    names |= {f"share/doc/zembrix/examples/{p.name}" for p in (source / "examples").glob("*.BAT")}
    names |= {f"share/zembrix/machines/{p.name}" for p in (source / "machines").glob("*.toml")}
    names.add("share/zembrix/machines/README.md")
    if host:
        names.add("bin/zembrix")
    if dos:
        names.add("share/zembrix/dos/ZEMBRIX.COM")
    return names


def check_install(args):
    source = Path(args.source)
    with tempfile.TemporaryDirectory() as scratch:
        prefix = Path(scratch) / "usr"
        run = subprocess.run(["cmake", "--install", args.build, "--prefix", str(prefix)],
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


DOS_NAME = re.compile(r"^[A-Z0-9_$~!#%&{}()@'^-]{1,8}(\.[A-Z0-9_$~!#%&{}()@'^-]{1,3})?$")
LSM_FIELDS = ("Title", "Version", "Entered-date", "Description", "Copying-policy")


def check_zip(args):
    source = Path(args.source)
    docs = {"ZEMBRI18.DOC", "DEMO.BAT"} | {p.name for p in (source / "examples").glob("*.BAT")}
    want = {"APPINFO/ZEMBRIX.LSM", "BIN/ZEMBRIX.COM"} | {f"DOC/ZEMBRIX/{d}" for d in docs}
    with zipfile.ZipFile(args.zip) as package:
        names = package.namelist()
        files = {n for n in names if not n.endswith("/")}
        check(files == want, f"zip holds {sorted(files)}, wants {sorted(want)}")
        for name in names:
            for part in name.rstrip("/").split("/"):
                check(DOS_NAME.match(part) is not None, f"not a DOS 8.3 name: {name}")
        for name in files - {"BIN/ZEMBRIX.COM"}:
            text = package.read(name)
            check(text.count(b"\n") > 0 and text.count(b"\n") == text.count(b"\r\n"),
                  f"{name}: not CR LF text")
        check(package.read("BIN/ZEMBRIX.COM") == Path(args.com).read_bytes(),
              "BIN/ZEMBRIX.COM differs from the build's ZEMBRIX.COM")
        lsm = package.read("APPINFO/ZEMBRIX.LSM").decode("ascii").split("\r\n")
        check(lsm[0] == "Begin3" and "End" in lsm, "LSM is not framed by Begin3 and End")
        fields = dict(line.split(":", 1) for line in lsm if ":" in line)
        for field in LSM_FIELDS:
            check(fields.get(field, "").strip() != "", f"LSM has no {field}")
        check(fields.get("Version", "").strip() == args.version,
              f"LSM version {fields.get('Version')!r}, not {args.version}")
        check(all(len(line) <= 80 for line in lsm), "LSM line longer than 80 characters")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--build", "--source", "--version", "--host", "--dos"):
        parser.add_argument(option, required=True)
    parser.add_argument("--zip")
    parser.add_argument("--com")
    args = parser.parse_args()
    check_install(args)
    if args.dos == "1":
        check(args.zip is not None, "ZEMBRIX.COM is built but no FreeDOS package is made")
    if args.zip:
        check_zip(args)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
