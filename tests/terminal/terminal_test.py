#!/usr/bin/env python3
"""Drives the host program in a real terminal: a tmux pane of 80 x 25.

usage: terminal_test.py ZEMBRIX CASE

The pane runs a shell that records `stty -g` before and after the program and
its exit status, so each case can check that the terminal is left as it was.
"""
import os
import shutil
import subprocess
import sys

from verdict import expect, fail
import tempfile
import time

BAR = "\u2591" * 8 + "  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  " + "\u2591" * 8
ROWS = 25
TIMEOUT = 10.0


def help_text(zembrix):
    """The help text as printed with NP, page breaks included."""
    return subprocess.run([zembrix, "NP"], stdin=subprocess.DEVNULL, capture_output=True,
                          check=True, start_new_session=True).stdout


def help_lines(zembrix):
    """The help text's lines as the screen shows them."""
    lines = help_text(zembrix).replace(b"\f", b"").decode("ascii").split("\r\n")
    assert lines[-1] == "", "the help ends with a line end"
    return [line.rstrip() for line in lines[:-1]]


class Pane:
    def __init__(self, program_line, work):
        self.work = work
        self.socket = "zembrix-test-%d" % os.getpid()
        script = os.path.join(work, "run.sh")
        with open(script, "w") as f:
            f.write("stty -g > before\n"
                    "sh -c 'echo $$ > pid; exec %s'\n"
                    "echo $? > status\n"
                    "stty -g > after\n"
                    "stty -a > settings\n"
                    "exec sleep 600\n" % program_line)
        self.tmux("new-session", "-d", "-x", "80", "-y", str(ROWS), "-s", "t", "-c", work,
                  "env", "LANG=C.UTF-8", "sh", script)

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(arguments),
                              check=True, capture_output=True, text=True).stdout

    def screen(self):
        rows = self.tmux("capture-pane", "-p", "-t", "t").split("\n")
        rows = [row.rstrip() for row in rows[:ROWS]]
        return rows + [""] * (ROWS - len(rows))

    def send(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def wait_for(self, what, condition):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            screen = self.screen()
            if condition(screen):
                return screen
            time.sleep(0.05)
        fail("timed out waiting for %s; the screen:\n%s" % (what, "\n".join(self.screen())))

    def wait_for_bar_at(self, row, before=None):
        return self.wait_for("the bar on row %d" % (row + 1),
                             lambda s: s[row] == BAR and s != before)

    def pid(self):
        return int(self.read("pid"))

    def read(self, name):
        deadline = time.monotonic() + TIMEOUT
        path = os.path.join(self.work, name)
        while time.monotonic() < deadline:
            if os.path.exists(path) and open(path).read().endswith("\n"):
                return open(path).read().strip()
            time.sleep(0.05)
        fail("the pane never wrote %s; the screen:\n%s" % (name, "\n".join(self.screen())))

    def check_terminal_restored(self):
        self.read("settings")
        if self.read("before") != self.read("after"):
            fail("the terminal settings changed:\n%s\n%s" % (self.read("before"),
                                                             self.read("after")))
        flags = self.read("settings").split()
        for flag in ("echo", "icanon", "isig", "icrnl"):
            if flag not in flags:
                fail("%s is off after the run" % flag)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def case_pages_step_and_quit(zembrix, pane, lines):
    """23 lines and the bar; Space runs to the next stop; Down lets one line out; Esc quits."""
    screen = pane.wait_for_bar_at(23)
    expect("rows 1-23 at the first stop", screen[:23], lines[:23])
    expect("row 25 at the first stop", screen[24], "")

    pane.send("Space")
    screen = pane.wait_for_bar_at(24, screen)
    expect("rows 1-24 at the second stop", screen[:24], lines[23:47])

    pane.send("Down")
    screen = pane.wait_for_bar_at(24, screen)
    expect("rows 1-24 after one step", screen[:24], lines[24:48])

    pane.send("Escape")
    expect("exit status after Esc", pane.read("status"), "0")
    pane.check_terminal_restored()
    if any(BAR in row for row in pane.screen()):
        fail("the bar stayed on the screen")


def case_ctrl_c_breaks(zembrix, pane, lines):
    """Ctrl-C at a stop is Ctrl-Break: ^C, the exit of an interrupted program."""
    pane.wait_for_bar_at(23)
    pane.send("C-c")
    expect("exit status after Ctrl-C", pane.read("status"), "130")
    if not any("^C" in row for row in pane.screen()):
        fail("no ^C on the screen")
    pane.check_terminal_restored()


def case_signal_restores(zembrix, pane, lines):
    """SIGTERM while the program waits at a stop: the terminal is put back."""
    pane.wait_for_bar_at(23)
    os.kill(pane.pid(), 15)
    expect("exit status after SIGTERM", pane.read("status"), "143")
    pane.check_terminal_restored()


def case_redirected_output(zembrix, pane, lines):
    """Standard output to a file: nobody reads the text here, so the pager
    does not wait (as man and git do); the file gets the whole text, and no
    bar is left on the screen."""
    out = os.path.join(pane.work, "out.txt")
    expect("exit status, no key pressed", pane.read("status"), "0")
    with open(out, "rb") as f:
        expect("the file", f.read(), help_text(zembrix).replace(b"\f", b"") + b"\f")
    if any(BAR in row for row in pane.screen()):
        fail("a bar stayed on the screen:\n" + "\n".join(pane.screen()))
    pane.check_terminal_restored()


def case_write_error_restores(zembrix, pane, lines):
    """A run-time error ends the run with the terminal already raw: it is put back."""
    expect("exit status", pane.read("status"), "101")
    if not any("Runtime error 101" in row for row in pane.screen()):
        fail("no run-time error report on the screen")
    pane.check_terminal_restored()


def case_closed_pipe_restores(zembrix, pane, lines):
    """The reader of the standard output has gone (as in zembrix | head): the run
    ends quietly with 141, and the terminal, raw by then, is put back."""
    expect("exit status", pane.read("status"), "141")
    if any("Runtime error" in row for row in pane.screen()):
        fail("a run-time error report on the screen:\n" + "\n".join(pane.screen()))
    pane.check_terminal_restored()


CASES = {
    "pages_step_and_quit": (case_pages_step_and_quit, "{z}"),
    "ctrl_c_breaks": (case_ctrl_c_breaks, "{z}"),
    "signal_restores": (case_signal_restores, "{z}"),
    "redirected_output": (case_redirected_output, "{z} > out.txt"),
    "write_error_restores": (case_write_error_restores, "{z} > /dev/full"),
    # The program's standard output is a pipe whose reading end is already closed.
    "closed_pipe_restores": (case_closed_pipe_restores,
                             "python3 -c \"import os, subprocess, sys; r, w = os.pipe(); "
                             "os.close(r); sys.exit(subprocess.call([sys.argv[1]], stdout=w))\" "
                             "{z}"),
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__.strip() + "\ncases: " + ", ".join(CASES))
        return 2
    zembrix = os.path.abspath(sys.argv[1])
    if shutil.which("tmux") is None:
        fail("tmux is not installed")
    run, line = CASES[sys.argv[2]]
    lines = help_lines(zembrix)
    work = tempfile.mkdtemp(prefix="zembrix-terminal-")
    pane = Pane(line.format(z=zembrix), work)
    try:
        run(zembrix, pane, lines)
    finally:
        pane.close()
        shutil.rmtree(work, ignore_errors=True)
    print("ok: " + sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
