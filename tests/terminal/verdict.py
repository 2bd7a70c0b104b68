"""How the terminal tests report: the first failure ends the run."""
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(what, got, wanted):
    if got != wanted:
        fail("%s:\n  got    %r\n  wanted %r" % (what, got, wanted))
