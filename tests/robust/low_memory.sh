#!/bin/sh
# ZEMBRIX.COM in DOSBox with about 20 KiB free, too little for its code, data
# and stack: it must say so on the screen, exit with 0, and change nothing.
set -eu
here=$(dirname "$0")
com=$1 lowmem=$2 scrdump=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
batch="$out/T.BAT"
cat > "$batch" <<'BAT'
@ECHO OFF
CLS
LOWMEM VIDEO +SYS > C:\OUT.TXT
IF ERRORLEVEL 1 ECHO LEVEL=NOT0> C:\RES.TXT
IF NOT ERRORLEVEL 1 ECHO LEVEL=0> C:\RES.TXT
ECHO VIDEO=%VIDEO%>> C:\RES.TXT
SCRDUMP C:\SCREEN.TXT
BAT
"$here/../e2e/run_dosbox.sh" --machine svga_s3 --com "$com" --file "$lowmem" --file "$scrdump" \
  --batch "$batch" --out "$out/c"
failures=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
expect "exit code and environment" "LEVEL=0 VIDEO=" "$(tr -d '\r' < "$out/c/RES.TXT" | tr '\n' ' ' | sed 's/ $//')"
expect "the screen" "Not enough memory to run ZEMBRIX." "$(tr -d '\r' < "$out/c/SCREEN.TXT" | sed '/^$/d' | head -n 1)"
expect "the redirected output" "" "$(cat "$out/c/OUT.TXT" 2>/dev/null)"
[ "$failures" -eq 0 ] && echo "too little memory: refused, with the message on the screen"
