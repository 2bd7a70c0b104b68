#!/bin/sh
# ZEMBRIX.COM in DOSBox with a standard output that refuses every write: it must
# end with the run-time error's exit code, leave the file as it was, and leave
# the shell able to run the rest of the batch.
set -eu
here=$(dirname "$0")
com=$1 rdonly=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
batch="$out/T.BAT"
cat > "$batch" <<'BAT'
@ECHO OFF
ECHO UNCHANGED> C:\RO.TXT
RDONLY EDEBUG /7
IF ERRORLEVEL 101 IF NOT ERRORLEVEL 102 ECHO EDEBUG=101> C:\RES.TXT
RDONLY NP
IF ERRORLEVEL 101 IF NOT ERRORLEVEL 102 ECHO HELP=101>> C:\RES.TXT
RDONLY VIDEO DEBUG
IF ERRORLEVEL 101 IF NOT ERRORLEVEL 102 ECHO DEBUG=101>> C:\RES.TXT
ECHO VIDEO=%VIDEO%>> C:\RES.TXT
BAT
"$here/../e2e/run_dosbox.sh" --machine svga_s3 --com "$com" --file "$rdonly" --batch "$batch" \
  --out "$out/c"
expected="EDEBUG=101
HELP=101
DEBUG=101
VIDEO=VGACOLOR"
actual=$(tr -d '\r' < "$out/c/RES.TXT")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$actual"
  exit 1
fi
[ "$(tr -d '\r' < "$out/c/RO.TXT")" = UNCHANGED ] || { echo "RO.TXT was changed"; exit 1; }
echo "read-only standard output: all cases ended with 101"
