#!/bin/sh
# The standard output cannot be written: the host program must end with the
# run-time error report and its exit code, never a crash, and leave the master
# environment with complete entries only.
set -u
zembrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

status=0
"$zembrix" EDEBUG /7 > /dev/full 2> "$work/err" || status=$?
check "EDEBUG report to a full device exits 101" 101 "$status"
check "the report names the failure" "Runtime error 101: write error on the standard output." \
  "$(grep Runtime "$work/err")"

status=0
"$zembrix" NP > /dev/full 2> "$work/err" || status=$?
check "help to a full device exits 101" 101 "$status"

# The variables are written before the report fails; each must be whole.
status=0
ZEMBRIX_ENV_OUT="$work/env" "$zembrix" VIDEO +SYS DEBUG > /dev/full 2>/dev/null || status=$?
check "DEBUG after publishing exits 101" 101 "$status"
if [ -f "$work/env" ]; then
  check "the environment holds whole entries" "VIDEO=VGACOLOR ROW=25 COL=80 SYS=AT-6M-85" \
    "$(grep -E '^(VIDEO|ROW|COL|SYS)=' "$work/env" | tr '\n' ' ' | sed 's/ $//')"
else
  check "the environment is written out" present missing
fi

[ "$failures" -eq 0 ]
