#!/bin/sh
# One case on one FreeDOS kernel: boots the kernel's floppy with the case's
# batch file, and compares what the batch recorded in A:\RESULT.TXT (and the
# screens it dumped) with the case's expected text. Given the host program,
# every errorlevel the batch took is compared with the host program's exit
# code on the matching simulated machine.
#
#   run_case.sh --case cases/NAME --kernel KERNEL --images DIR --out DIR
#               (--package zembrix.zip | --program ZEMBRIX.COM)
#               --poweroff POWEROFF.COM --scrdump SCRDUMP.COM
#               [--file PATH]... [--host zembrix --profile PROFILE.toml] [--shells DIR]
#               [--boot OPTIONS] [--expected FILE] [--svardos DIR]
#
# cases/NAME.bat is the batch and cases/NAME.txt the expected text; files in
# a folder cases/NAME/ go on the disk beside them. The batch files may
# hold @KEY@ for the kernel's row of kernels.txt (KERNEL, FREECOM, INT2E,
# NESTED, PRIMARY, ENVMAX, SHELLOWNER, NESTEDOWNER), @ENVMAX8@, its low
# byte, and @PROGRAM@, the full DOS path of the ZEMBRIX.COM (or package)
# under test, and so may the expected text, which may also hold @ENVMAX-N@
# for that size less N bytes.
# With --package the package is installed on A:\ and every line that calls
# ZEMBRIX, in the batch and in the files beside it, calls A:\BIN\ZEMBRIX
# instead: PATH stays as FreeCOM sets it, so the environment's sizes do not
# move. In the batch:
#   - a first line "REM BOOT: options" gives run_freedos.sh options; in it
#     "--shell NAME" names a shell in the --shells folder (SVARCOM.COM), and
#     "--memory" boots with the memory managers of the folder memory/ beside
#     the images, and "--svardos" lays out SvarDOS's PKG from the --svardos
#     folder in A:\SVARDOS. A case whose shell, managers or PKG are missing
#     is skipped, as for a missing image. --boot adds options to it, so that
#     a case runs again under another shell; --expected then names its own
#     expected text where that shell lists the variables in another order;
#   - a line "LEVEL NAME" becomes an IF ERRORLEVEL ladder that appends NAME=n
#     to A:\RESULT.TXT. It is written out in place, because FreeCOM 0.85a sets
#     the errorlevel to 0 on CALL, and kept short, because FreeCOM reads a long
#     batch file slowly. It needs 11 bytes of environment space;
#   - a file NAME.SCR that SCRDUMP wrote is appended to the report as a
#     "screen NAME:" section, trailing blanks and empty lines cut;
#   - a line "REM HEAD: FILE N" appends the first N lines of the file FILE
#     that the batch wrote as a "head FILE:" section; a CR alone, which a
#     progress line ends with, ends a line there too;
#   - a line "REM SAME: FILE1 FILE2" appends "same FILE1 FILE2: yes" when the
#     batch wrote both files and they hold the same bytes, else ": no".
#
# Exit status 77 (skipped) when the kernel's image is not there, unless
# CI=true, where a missing image is a failure.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  echo "usage: $0 --case cases/NAME --kernel KERNEL --images DIR --out DIR" \
    "(--package zembrix.zip | --program ZEMBRIX.COM) --poweroff POWEROFF.COM" \
    "--scrdump SCRDUMP.COM [--file PATH]... [--host zembrix --profile PROFILE.toml]" \
    "[--shells DIR] [--boot OPTIONS] [--expected FILE] [--svardos DIR]" >&2
  exit 2
}

case= kernel= images= out= program= package= poweroff= scrdump= host= profile= file= shells=
boot= expected= svardos=
take_options "case kernel images out program package poweroff scrdump file+ host profile shells \
  boot expected svardos" "$@"
: "${expected:=$case.txt}"
name=$(basename "$case")

# What the case boots with that lies outside the project, like the images.
missing() {
  if [ "${CI:-}" = true ]; then
    echo "run_case.sh: no $1 ($2); CI needs it" >&2
    exit 1
  fi
  echo "FreeDOS case skipped: no $1 ($2)"
  exit 77
}

row=$(table_row "$here/kernels.txt" "$kernel")
[ -n "$row" ] || { echo "run_case.sh: no row for '$kernel' in kernels.txt" >&2; exit 2; }
image_name=$(echo "$row" | awk -F'|' '{ v = $2; gsub(/ /, "", v); print v }')
image=$images/$image_name
if [ ! -f "$image" ]; then
  if [ "${CI:-}" = true ]; then
    echo "run_case.sh: no FreeDOS image $image (set ZEMBRIX_FREEDOS_IMAGES); CI needs it" >&2
    exit 1
  fi
  echo "FreeDOS tier skipped: no $image (set ZEMBRIX_FREEDOS_IMAGES to the images' folder)"
  exit 77
fi

rm -rf "$out"
mkdir -p "$out/dos"
fill=$out/fill.sed
envmax=$(echo "$row" | awk -F'|' '{ v = $7; gsub(/ /, "", v); print v }')
{
  row_fill "KERNEL IMAGE FREECOM INT2E NESTED PRIMARY ENVMAX SHELLOWNER NESTEDOWNER" "$row"
  printf 's|@ENVMAX8@|%d|g\n' $((envmax % 256))
} > "$fill"
if [ -n "$package" ]; then
  dos_program='A:\\BIN\\ZEMBRIX.COM'
else
  dos_program="A:\\\\$(basename "$program")"
fi
printf 's|@PROGRAM@|%s|g\n' "$dos_program" >> "$fill"

# The batch: placeholders filled, each LEVEL line written out as its ladder:
# the tens, then the units, kept in LT and LU. IF ERRORLEVEL takes its number
# modulo 256 on FreeCOM, so past 250 the units stop at 5.
installed=$out/installed.sed
: > "$installed"
if [ -n "$package" ]; then
  printf '%s\n' 's/^\([[:space:]]*\)[Zz][Ee][Mm][Bb][Rr][Ii][Xx]\([[:space:]]\|$\)/\1A:\\BIN\\ZEMBRIX\2/' \
    > "$installed"
fi
sed -f "$fill" "$case.bat" | sed -f "$installed" | tr -d '\r' | awk '
  toupper($1) == "LEVEL" && NF == 2 {
    print "SET LT="
    print "SET LU=0"
    print "FOR %%T IN (1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25) DO IF ERRORLEVEL %%T0 SET LT=%%T"
    print "IF NOT \"%LT%\"==\"25\" FOR %%U IN (1 2 3 4 5 6 7 8 9) DO IF ERRORLEVEL %LT%%%U SET LU=%%U"
    print "IF \"%LT%\"==\"25\" FOR %%U IN (1 2 3 4 5) DO IF ERRORLEVEL 25%%U SET LU=%%U"
    print "ECHO " $2 "=%LT%%LU%>> A:\\RESULT.TXT"
    print "SET LT="
    print "SET LU="
    next
  }
  { print }' > "$out/AUTOEXEC.BAT"
if [ -d "$case" ]; then
  mkdir "$out/files"
  for beside in "$case"/*; do
    case $beside in
      *.[Bb][Aa][Tt]) sed -f "$fill" "$beside" | sed -f "$installed" > "$out/files/$(basename "$beside")" ;;
      *) cp "$beside" "$out/files/" ;;
    esac
    file="$file$out/files/$(basename "$beside")$newline"
  done
fi
boot_options=
for option in $(sed -n '1s/^REM BOOT: *//p' "$out/AUTOEXEC.BAT" | tr -d '\r') $boot; do
  case $boot_options in
    *--shell) option=$shells/$option
      [ -n "$shells" ] && [ -f "$option" ] || missing "$option" "set ZEMBRIX_SHELLS to the shells' folder" ;;
    *--memory) [ -d "$images/memory" ] || missing "$images/memory" "the memory managers beside the images" ;;
  esac
  if [ "$option" = --svardos ]; then
    [ -n "$svardos" ] && [ -f "$svardos/PKG.EXE" ] ||
      missing "$svardos/PKG.EXE" "set ZEMBRIX_SVARDOS to the folder of SvarDOS's PKG"
    option="$option $svardos"
  fi
  boot_options="$boot_options $option"
done

set -f
extra=
old_ifs=$IFS
IFS=$newline
for path in $file; do
  extra="$extra --file $path"
done
IFS=$old_ifs
if [ -n "$package" ]; then
  extra="$extra --package $package"
else
  extra="$extra --program $program"
fi
# shellcheck disable=SC2086  # the options split at blanks; no value holds one
"$here/run_freedos.sh" --image "$image" --poweroff "$poweroff" --batch "$out/AUTOEXEC.BAT" \
  --out "$out/dos" --file "$scrdump" $extra $boot_options
set +f

report=$out/report.txt
{
  if [ -f "$out/dos/RESULT.TXT" ]; then
    dos_lines "$out/dos/RESULT.TXT"
  fi
  for screen in "$out"/dos/*.SCR; do
    [ -f "$screen" ] || continue
    echo "screen $(basename "$screen" .SCR):"
    screen_lines "$screen" | sed 's/^/  |/'
  done
  sed -n 's/^REM HEAD: *\([^ ]*\) *\([0-9]*\).*$/\1 \2/p' "$out/AUTOEXEC.BAT" |
    while read -r file lines; do
      echo "head $file:"
      if [ -f "$out/dos/$file" ]; then
        sed 's/\r$//' "$out/dos/$file" | tr '\r' '\n' | head -n "$lines" | sed 's/^/  |/'
      fi
    done
  sed -n 's/^REM SAME: *\([^ ]*\) *\([^ ]*\).*$/\1 \2/p' "$out/AUTOEXEC.BAT" | tr -d '\r' |
    while read -r first second; do
      same=no
      if [ -f "$out/dos/$first" ] && cmp -s "$out/dos/$first" "$out/dos/$second"; then
        same=yes
      fi
      echo "same $first $second: $same"
    done
} > "$report"
sed -f "$fill" "$expected" | awk -v envmax="$envmax" '{
    while (match($0, /@ENVMAX-[0-9]+@/)) {
      n = substr($0, RSTART + 8, RLENGTH - 9)
      $0 = substr($0, 1, RSTART - 1) (envmax - n) substr($0, RSTART + RLENGTH)
    }
    print
  }' > "$out/expected.txt"

status=0
if differs_from_expected "$kernel $name" FreeDOS; then
  status=1
fi

[ -n "$host" ] || exit $status

# The host program on the simulated twin: each ZEMBRIX line that a LEVEL line
# follows, run from the profile's starting environment, must end with the
# errorlevel FreeDOS gave. Only cases that run each line from the shell's
# starting environment ask for this.
compared=0
tr -d '\r' < "$case.bat" | awk '
  toupper($1) == "ZEMBRIX" { $1 = ""; sub(/^ +/, ""); sub(/ *>.*$/, ""); args = $0; have = 1; next }
  toupper($1) == "LEVEL" && have { print $2 "\t" args }
  { have = 0 }' > "$out/host-cases.tsv"
set -f
while IFS="$(printf '\t')" read -r level args; do
  compared=$((compared + 1))
  code=0
  # shellcheck disable=SC2086  # the arguments split at blanks, as DOS does
  run_host "$profile" /dev/null /dev/null "" $args < /dev/null || code=$?
  dos_code=$(sed -n "s/^$level=\\([0-9]*\\)\\r*\$/\\1/p" "$out/dos/RESULT.TXT" | tail -n 1)
  if [ "$code" != "$dos_code" ]; then
    echo "$kernel $name: ZEMBRIX $args ends with $code on the host ($(basename "$profile")), $dos_code on FreeDOS"
    status=1
  fi
done < "$out/host-cases.tsv"
echo "$kernel $name: $compared errorlevels compared with the host program"
exit $status
