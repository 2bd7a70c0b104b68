#!/bin/sh
# Instructions the host program executes for one run, counted by callgrind:
#   total    the whole process, start-up and exit included
#   core     RunZembrix, with the simulated machine's answers to it
#   machine  building the simulated machine from its profile
# One "name value" line each.
#
#   bench/host_instructions.sh [ZEMBRIX [ARGUMENT...]]
# Default: build/zembrix VIDEO +SYS +CPU +VER +KBD +TENV +ENV on the default
# profile (or the one ZEMBRIX_MACHINE names).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
zembrix=${1:-$root/build/zembrix}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- VIDEO +SYS +CPU +VER +KBD +TENV +ENV
command -v valgrind > /dev/null || { echo "host_instructions.sh: valgrind missing" >&2; exit 2; }
[ -x "$zembrix" ] || { echo "host_instructions.sh: no program at $zembrix" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/out" "$zembrix" "$@" \
  > /dev/null 2> "$work/err" < /dev/null || :
callgrind_annotate --inclusive=yes "$work/out" > "$work/annotate" 2> /dev/null
inclusive() {
  awk -v f="$1" 'index($0, f) { gsub(/,/, "", $1); print $1; found = 1; exit }
                 END { if (!found) print "?" }' "$work/annotate"
}
echo "total $(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$work/err")"
echo "core $(inclusive ':RunZembrix(')"
echo "machine $(inclusive ':LoadMachine(')"
