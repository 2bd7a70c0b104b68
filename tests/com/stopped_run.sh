#!/bin/sh
# A program the emulator must stop ends the host program with one line on
# standard error that names the fault, nothing on standard output, and 3;
# ZEMBRIX_ENV_OUT, which held an earlier run's variables, is left empty, and
# ZEMBRIX_COM_INSTRUCTIONS gets the count, a line of its own.
#
# stopped_run.sh ZEMBRIX
set -u
zembrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | machine code (printf escapes) | the start of the line after "stopped: "
while IFS='|' read -r name code line; do
  printf "$code" > "$work/$name.COM"
  echo "VIDEO=OLD" > "$work/env"
  ZEMBRIX_ENV_OUT=$work/env ZEMBRIX_COM_INSTRUCTIONS=$work/count \
    setsid -w "$zembrix" --com="$work/$name.COM" +E > "$work/out" 2> "$work/err"
  rc=$?
  expected="zembrix: $work/$name.COM stopped: $line"
  if [ $rc -ne 3 ] || [ -s "$work/out" ] || [ "$(wc -l < "$work/err")" -ne 1 ] ||
    [ "$(head -c ${#expected} "$work/err")" != "$expected" ] || [ -s "$work/env" ] ||
    ! grep -q -x '[0-9][0-9]*' "$work/count" || [ -n "$(tail -c 1 "$work/count")" ]; then
    echo "FAIL $name: exit $rc, stderr: $(cat "$work/err"), ZEMBRIX_ENV_OUT: $(cat "$work/env")," \
      "ZEMBRIX_COM_INSTRUCTIONS: $(od -c "$work/count" | head -n 2)"
    failures=$((failures + 1))
  fi
done <<'EOF_CASES'
video-memory|\270\000\270\216\300\046\306\006\000\000\001|write outside the program's memory at B800:0000
hang|\353\376|no end within 20000000 instructions
halt|\364|HLT at
disk|\264\002\315\023|INT 13h AH=02h, which the machine does not serve
EOF_CASES
[ $failures -eq 0 ] && echo "every stopped run gave its one line"
