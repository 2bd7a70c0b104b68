#!/usr/bin/env python3
"""The host program on a pseudo-terminal, every byte it sends there recorded:
the terminal's conventions (TERM=dumb, NO_COLOR) and a pager that does not
wait when the standard output is no terminal.

usage: conventions_test.py ZEMBRIX CASE
"""
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

from verdict import expect, fail

BAR_TEXT = b"  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  "
CURSOR_QUERY = b"\x1b[6n"
COLOUR = b"\x1b[0;"
TIMEOUT = 20.0


class Session:
    """ZEMBRIX with the pseudo-terminal as its controlling terminal; the
    terminal answers a cursor query (row 24) and is sent `keys` at each bar."""

    def __init__(self, zembrix, arguments, environment, stdout_path=None):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            if stdout_path is not None:
                out = os.open(stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(out, 1)
            os.execve(zembrix, [zembrix] + arguments, environment)
        self.seen = b""

    def run(self, keys_at_bar):
        """Reads to the end; at the n-th bar sends keys_at_bar[n] (if any)."""
        deadline = time.monotonic() + TIMEOUT
        answered = 0
        bars = 0
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if ready:
                try:
                    chunk = os.read(self.master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
                self.seen += chunk
            while self.seen.count(CURSOR_QUERY) > answered:
                os.write(self.master, b"\x1b[24;1R")
                answered += 1
            while self.seen.count(BAR_TEXT) > bars:
                if bars < len(keys_at_bar):
                    os.write(self.master, keys_at_bar[bars])
                bars += 1
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            fail("no end within %d s; the terminal got:\n%r" % (TIMEOUT, self.seen[-400:]))
        _, status = os.waitpid(self.pid, 0)
        os.close(self.master)
        return os.waitstatus_to_exitcode(status), self.seen


def environment(**changes):
    env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm")
    env.pop("NO_COLOR", None)
    for name, value in changes.items():
        env[name] = value
    return env


def case_escape_sequences(zembrix):
    """The pager's bar in colour on a plain terminal; none under NO_COLOR;
    no escape sequence at all under TERM=dumb, the bar still taken away."""
    for name, env, colour, any_escape in (("xterm", environment(), True, True),
                                         ("NO_COLOR", environment(NO_COLOR="1"), False, True),
                                         ("NO_COLOR empty", environment(NO_COLOR=""), True, True),
                                         ("TERM=dumb", environment(TERM="dumb"), False, False)):
        status, seen = Session(zembrix, [], env).run([b"\x1b"])
        expect(name + ": exit status after Esc", status, 0)
        if BAR_TEXT not in seen:
            fail(name + ": no bar")
        expect(name + ": colours", COLOUR in seen, colour)
        expect(name + ": escape sequences", b"\x1b" in seen, any_escape)
    _, seen = Session(zembrix, [], environment(TERM="dumb")).run([b" ", b"\x1b"])
    if b"\r" + b" " * 79 + b"\r" not in seen:
        fail("TERM=dumb: the bar is not blanked out: %r" % seen[-300:])


def case_pager_goes_on_when_output_is_no_terminal(zembrix):
    """zembrix /? > FILE on a terminal: no key is waited for, the file gets the
    whole text, and the bar is gone from the screen at the end."""
    whole = subprocess.run([zembrix, "NP"], stdin=subprocess.DEVNULL, capture_output=True,
                           check=True, start_new_session=True).stdout
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.txt")
        status, seen = Session(zembrix, ["/?"], environment(), stdout_path=out).run([])
        expect("exit status, no key pressed", status, 0)
        with open(out, "rb") as f:
            expect("the file", f.read(), whole.replace(b"\f", b"") + b"\f")
        bars = seen.count(BAR_TEXT)
        expect("each bar taken away", seen.count(b"\x1b[M"), bars)


def case_question_still_waits(zembrix):
    """The +P question on a CGA needs an answer, wherever its text goes."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.txt")
        session = Session(zembrix, ["--machine=dosbox-cga", "--show-env", "X", "+P"],
                          environment(), stdout_path=out)
        time.sleep(1.0)
        os.write(session.master, b"m")
        status, seen = session.run([])
        expect("exit status", status, 0)
        if b"X=CGACOLOR" not in seen:
            fail("the answer M did not give CGACOLOR: %r" % seen[-300:])


CASES = {
    "escape_sequences": case_escape_sequences,
    "pager_goes_on_when_output_is_no_terminal": case_pager_goes_on_when_output_is_no_terminal,
    "question_still_waits": case_question_still_waits,
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__.strip() + "\ncases: " + ", ".join(CASES))
        return 2
    CASES[sys.argv[2]](os.path.abspath(sys.argv[1]))
    print("ok: " + sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
