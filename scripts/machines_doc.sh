#!/bin/sh
# Writes doc/MACHINES.md on standard output: what ZEMBRIX reports on each
# built-in machine profile, from the host program's --matrix and
# --list-machines. The test "machines_doc" fails when the file has drifted.
#
#   scripts/machines_doc.sh [ZEMBRIX] > doc/MACHINES.md    (default build/zembrix)
set -eu
zembrix=${1:-$(dirname "$0")/../build/zembrix}

cat <<'EOF_HEAD'
# What ZEMBRIX reports on each simulated machine

Every profile under `machines/`, run by the host program with every finding in
variable mode (`VIDEO +SYS +CPU +VER +KBD +TENV +ENV`): the exit code and the
variables the run wrote, and in the note what it printed. Most of these
machines have a processor older than the 80386, on which ZEMBRIX.COM only says
"ZEMBRIX needs an 80386 or later processor." and exits with 0; for those the
table shows in parentheses what the classification makes of them.

The machines are listed by family, the oldest first, then DOSBox's machine
types and the machines with misbehaving BIOSes that the tests use.

Made by `scripts/machines_doc.sh`, from `zembrix --matrix`; do not edit by hand.

EOF_HEAD
"$zembrix" --matrix
printf '\n## The machines\n\n'
"$zembrix" --list-machines | sed 's/^\([^ ]*\)  *\(.*\)$/- `\1`: \2/'
