#!/usr/bin/env python3
"""Runs the host program with no controlling terminal, as in CI or cron.

usage: no_terminal_test.py ZEMBRIX CGA_PROFILE CASE
"""
import os
import subprocess
import sys
import tempfile

from verdict import expect, fail

BAR_TEXT = b"  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  "
# The bar's shade characters (B0h) in the locale's character set.
BARS = {"C.UTF-8": "\u2591".encode() * 8 + BAR_TEXT + "\u2591".encode() * 8,
        "C": b"#" * 8 + BAR_TEXT + b"#" * 8}
PROMPT = b"WHICH TYPE OF MONITOR DO YOU HAVE? >"
TIMEOUT = 20


def run(zembrix, arguments, stdin=b"", stdout=subprocess.PIPE, machine=None, keep_open=False,
        locale="C.UTF-8", env_out=None):
    """The program in a session of its own, so /dev/tty does not open."""
    environment = dict(os.environ)
    if env_out is not None:
        environment["ZEMBRIX_ENV_OUT"] = env_out
    environment["LC_ALL"] = locale
    if machine is not None:
        environment["ZEMBRIX_MACHINE"] = machine
    read_end, write_end = os.pipe()
    os.write(write_end, stdin)
    if not keep_open:
        os.close(write_end)
    try:
        done = subprocess.run([zembrix] + arguments, stdin=read_end, stdout=stdout,
                              stderr=subprocess.PIPE, env=environment, start_new_session=True,
                              timeout=TIMEOUT)
    finally:
        os.close(read_end)
        if keep_open:
            os.close(write_end)
    return done


def whole_help(zembrix):
    text = run(zembrix, ["NP"]).stdout
    return text.replace(b"\f", b"") + b"\f"


def case_help_prints_whole(zembrix, profile):
    """The pauses go on by themselves, whether stdin has ended or stays open and idle;
    the bar on stderr is text in the locale's character set, never raw code page 437."""
    wanted = whole_help(zembrix)
    for keep_open, locale in ((False, "C.UTF-8"), (True, "C.UTF-8"), (False, "C")):
        done = run(zembrix, [], keep_open=keep_open, locale=locale)
        expect("exit status", done.returncode, 0)
        expect("standard output", done.stdout, wanted)
        stops = wanted.count(b"\n") // 24
        expect("console output in " + locale, done.stderr, (BARS[locale] + b"\r\n") * stops)


def case_end_of_input_after_a_key_goes_on(zembrix, profile):
    """An arrow at the first pause steps one line; the input then ends, and the pauses
    go on as at any other end of input, rather than breaking the run."""
    done = run(zembrix, [], stdin=b"\x1b[B")
    expect("exit status", done.returncode, 0)
    expect("standard output", done.stdout, whole_help(zembrix))


def case_prompt_takes_stdin(zembrix, profile):
    """Keys come from stdin: the monitor prompt ignores x and takes s."""
    done = run(zembrix, ["X", "+P"], stdin=b"xs", machine=profile)
    expect("exit status", done.returncode, 0)
    if PROMPT + b"S\r\n\r\n" not in done.stdout:
        fail("no answered prompt in %r" % done.stdout)


def case_prompt_without_input_breaks(zembrix, profile):
    """With nothing to read the prompt would ask for ever: it ends as Ctrl-Break."""
    done = run(zembrix, ["X", "+P"], machine=profile)
    expect("exit status", done.returncode, 130)
    expect("console output", done.stderr, b"^C\r\n")
    if not done.stdout.endswith(PROMPT):
        fail("the prompt was not shown: %r" % done.stdout)


def case_write_error_ends_run(zembrix, profile):
    with open("/dev/full", "wb") as full:
        done = run(zembrix, ["NP"], stdout=full)
    expect("exit status", done.returncode, 101)
    expect("report", done.stderr, b"\nRuntime error 101: write error on the standard output.\n")


def case_closed_pipe_ends_quietly(zembrix, profile):
    """A reader that has gone (zembrix NP | head) ends the run with 141 and no report;
    ZEMBRIX_ENV_OUT is written all the same."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    with tempfile.TemporaryDirectory() as scratch:
        env_out = os.path.join(scratch, "env")
        try:
            done = run(zembrix, ["NP"], stdout=write_end, env_out=env_out)
        finally:
            os.close(write_end)
        with open(env_out, "rb") as written:
            expect("ZEMBRIX_ENV_OUT", written.read().split(b"\n")[0], b"PATH=Z:\\")
    expect("exit status", done.returncode, 141)
    expect("console output", done.stderr, b"")


CASES = {name[len("case_"):]: function for name, function in globals().items()
         if name.startswith("case_")}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print(__doc__.strip() + "\ncases: " + ", ".join(CASES))
        return 2
    CASES[sys.argv[3]](os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    print("ok: " + sys.argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main())
