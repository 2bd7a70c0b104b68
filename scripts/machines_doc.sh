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
variables the run wrote. Most of these machines have a processor older than
the 80386, on which ZEMBRIX.COM only says "ZEMBRIX needs an 80386 or later
processor."; the table shows what the classification makes of them all
(`--classify-any-cpu`), and marks those.

Made by `scripts/machines_doc.sh`, from `zembrix --classify-any-cpu --matrix`;
do not edit by hand.

EOF_HEAD
"$zembrix" --classify-any-cpu --matrix
printf '\n## The machines\n\n'
"$zembrix" --list-machines | sed 's/^\([^ ]*\)  *\(.*\)$/- `\1`: \2/'
