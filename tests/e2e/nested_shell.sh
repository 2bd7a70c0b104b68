#!/bin/sh
# ZEMBRIX.COM in a batch that a nested %COMSPEC% /C runs under DOSBox's shell,
# which hooks no INT 2Eh: the nested shell is not its own parent, so the parent
# chain leads past it and the variables land in the first shell, as the README
# and the manual say. The nested shell's own lines do not see them.
#
#   nested_shell.sh ZEMBRIX.COM OUT
set -eu
here=$(cd "$(dirname "$0")" && pwd)
com=$1 out=$2
rm -rf "$out"
mkdir -p "$out/in"
printf '@ECHO OFF\n%%COMSPEC%% /C C:\\INNER.BAT\nECHO primary after: [%%VIDEO%%]>> C:\\RESULT.TXT\n' \
  > "$out/in/T.BAT"
printf '@ECHO OFF\nZEMBRIX VIDEO\nECHO nested sees: [%%VIDEO%%]>> C:\\RESULT.TXT\n' \
  > "$out/in/INNER.BAT"
"$here/run_dosbox.sh" --machine svga_s3 --com "$com" --batch "$out/in/T.BAT" \
  --file "$out/in/INNER.BAT" --out "$out/c"
expected="nested sees: []
primary after: [VGACOLOR]"
actual=$(tr -d '\r' < "$out/c/RESULT.TXT")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$actual"
  exit 1
fi
echo "nested shell: the variables landed in the first shell"
