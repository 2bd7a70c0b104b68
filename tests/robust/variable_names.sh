#!/bin/sh
# Whatever the command line, ZEMBRIX leaves no entry that a shell cannot read
# back: none begins with "=", and each holds exactly one "=" (no value of ours
# has one, so a second one means a name with "=" in it). Command lines that
# name a variable with "=" write nothing and end with errorlevel 1.
set -u
zembrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/check.sh"

# arguments | exit code ("-" when the run writes what it likes)
cat > "$work/table" << 'EOF_TABLE'
A=B|1
=|1
==|1
=X +SYS|1
VIDEO=|1
A=B -RC +CPU|1
X+E= +E|9
A=B +E +ENV|-
-V +RC A=B|-
+RC =|1
EDEBUG=5|-
ABCDEFGHIJKLMNOPQRST=UVW|-
A==B DEBUG|1
VIDEO +SYS +CPU +VER +KBD +TENV +ENV|-
EOF_TABLE

set -f
while IFS='|' read -r arguments code; do
  rm -f "$work/env"
  status=0
  # shellcheck disable=SC2086  # the arguments split at blanks, as DOS does
  ZEMBRIX_MACHINE=dosbox-vgaonly ZEMBRIX_ENV_OUT=$work/env \
    "$zembrix" $arguments > "$work/out" 2>&1 < /dev/null || status=$?
  check "[$arguments] environment left" yes "$([ -f "$work/env" ] && echo yes)"
  [ "$code" = "-" ] || check "[$arguments] exit code" "$code" "$status"
  if [ "$code" = 1 ]; then
    check "[$arguments] says so" "Invalid variable name." "$(tr -d '\r' < "$work/out")"
    check "[$arguments] writes nothing" "" \
      "$(grep -v -e '^PATH=' -e '^COMSPEC=' -e '^BLASTER=' "$work/env" 2> /dev/null)"
  fi
  check "[$arguments] every entry readable" "" \
    "$(awk '/^=/ || gsub(/=/, "=") != 1' "$work/env" 2> /dev/null)"
done < "$work/table"
[ "$failures" -eq 0 ]
