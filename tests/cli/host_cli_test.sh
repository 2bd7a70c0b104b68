#!/bin/sh
# The host program's own interface, as a Linux user meets it: the options'
# exit codes and messages, the choice of machine, the environment shown
# after a run, the 80386 check of ZEMBRIX.COM mirrored, and the matrix.
#
#   host_cli_test.sh ZEMBRIX MACHINES_DIR VERSION [ZEMBRIX.COM]
set -u
zembrix=$1 machines=$2 version=$3 com=${4:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

# run ARGUMENT...: the exit code in $status, the outputs in $work/out and $work/err.
run() {
  status=0
  # A run that hangs ends here, and its status (124) fails the case.
  timeout 20 setsid -w "$zembrix" "$@" > "$work/out" 2> "$work/err" < /dev/null || status=$?
}

run --help
check "--help exits 0" 0 "$status"
for option in --machine= --list-machines --show-env --matrix --classify-any-cpu --version \
  --help ZEMBRIX_MACHINE ZEMBRIX_ENV_OUT; do
  grep -q -e "$option" "$work/out" || check "--help names $option" named missing
done

# The examples of --help, run as they stand (ZEMBRIX.COM is the one built).
awk '/^[A-Z][a-z ]*:$/ { on = $0 == "Examples:"; next }
  on && /^  zembrix/ { sub(/^  /, ""); sub(/  .*$/, ""); print }' "$work/out" > "$work/examples"
check "--help: five examples" 5 "$(grep -c '' "$work/examples")"
while IFS= read -r example; do
  case $example in *--com=*) [ -n "$com" ] || continue ;; esac
  line=$(printf '%s\n' "$example" | sed "s|^zembrix|\"\$zembrix\"|; s|ZEMBRIX.COM|$com|")
  status=0
  zembrix=$zembrix timeout 60 setsid -w sh -c "$line" > "$work/ex-out" 2> "$work/ex-err" \
    < /dev/null || status=$?
  check "example $example: exits 0" 0 "$status"
  case $example in
    *--show-env*) check "example $example: shows VIDEO" VIDEO=VGACOLOR \
      "$(grep '^VIDEO=' "$work/ex-err")" ;;
    *"echo \$?") check "example $example: as --help says" 15 "$(cat "$work/ex-out")" ;;
  esac
done < "$work/examples"

run --version
check "--version exits 0 with the project's version" "0 zembrix $version" \
  "$status $(head -n 1 "$work/out")"
check "--version names the licence" 1 "$(grep -c '^MIT License' "$work/out")"

run --list-machines
check "--list-machines exits 0" 0 "$status"
profiles=$(ls "$machines"/*.toml | wc -l)
check "--list-machines: a line per profile" "$profiles" "$(grep -c '' "$work/out")"
check "--list-machines: each with a description" 0 "$(grep -vc '^[^ ]*  *[^ ].*$' "$work/out")"
check "--list-machines: within 80 columns" 0 "$(awk 'length > 79' "$work/out" | wc -l)"
check "--list-machines: no description cut" 0 "$(grep -c '\.\.\.$' "$work/out")"
# By family, the oldest first: the PC before the AT, the PS/2 after both, the
# emulator and the test machines last.
check "--list-machines: by family" "ibm-pc ibm-xt ibm-at ibm-ps2 dosbox hostile" \
  "$(cut -d' ' -f1 "$work/out" | sed -n 's/^\(ibm-pc\|ibm-xt\|ibm-at\|ibm-ps2\|dosbox\|hostile\)-.*/\1/p' |
    uniq | tr '\n' ' ' | sed 's/ $//')"
cut -d' ' -f1 "$work/out" > "$work/list-order"

run --machine=SVGA_S3 +E
upper=$status
run --machine=dosbox-svga_s3 +E
check "--machine=SVGA_S3 +E as dosbox-svga_s3" "$status" "$upper"
check "dosbox-svga_s3 +E is VGA with colour" 9 "$status"
status=0
ZEMBRIX_MACHINE=dosbox-cga setsid -w "$zembrix" --machine=svga_s3 +E < /dev/null || status=$?
check "--machine wins over ZEMBRIX_MACHINE" 9 "$status"

cp "$machines/dosbox-cga.toml" "$work/my-board"
status=0
(cd "$work" && setsid -w "$zembrix" --machine=my-board +E < /dev/null) || status=$?
check "--machine: a file there that no built-in machine is called" 3 "$status"

run --show-env VIDEO
check "--show-env VIDEO writes VIDEO= on stderr" "VIDEO=VGACOLOR" "$(grep '^VIDEO=' "$work/err")"
check "--show-env: the standard output stays empty" "" "$(cat "$work/out")"
ZEMBRIX_ENV_OUT="$work/env" run -- --show-env
check "-- ends the options: --show-env names the video variable" "0 --SHOW-ENV=VGACOLOR" \
  "$status $(grep '^--SHOW-ENV=' "$work/env")"
check "-- ends the options: nothing shown on stderr" "" "$(cat "$work/err")"

# Faults: one short line on stderr, exit code 2.
mkdir "$work/folder"
mkfifo "$work/fifo"
head -c 65279 /dev/zero > "$work/65279"
head -c 65537 /dev/zero > "$work/65537"
: > "$work/empty"
for case in "--machine=no-such|no machine named \"no-such\" (zembrix --list-machines lists them" \
  "--machine=$work/folder|$work/folder: is a folder" \
  "--machine=$work/none.toml|$work/none.toml: cannot be read: No such file or directory" \
  "--machine=$work/folder/|$work/folder/: is a folder, not a machine profile" \
  "--machine=/dev/zero|/dev/zero: is no regular file (a device, a pipe), so not a machine profile" \
  "--machine=$work/fifo|$work/fifo: is no regular file (a device, a pipe), so not a machine profile" \
  "--machine=$work/65537|$work/65537: more than 65,536 bytes, too large for a machine profile" \
  "--com=$work/folder|$work/folder: is a folder, not a .COM program" \
  "--com=/dev/zero|/dev/zero: is no regular file (a device, a pipe), so not a .COM program" \
  "--com=$work/65279|$work/65279: more than 65,278 bytes, too large for a .COM program" \
  "--com=$work/empty|$work/empty: is empty, not a .COM program" \
  "--no-such-option|unknown option --no-such-option" \
  "--version +E|--version takes no arguments, not +E" \
  "--help NP|--help takes no arguments, not NP" \
  "--list-machines x|--list-machines takes no arguments, not x" \
  "VIDEO --machine=cga|--machine=cga: the host program's options go before ZEMBRIX's arguments"; do
  # shellcheck disable=SC2086 # a case's words split at blanks
  run ${case%%|*}
  check "${case%%|*}: exit 2 and one line" "2 1" "$status $(grep -c '' "$work/err")"
  wanted="zembrix: ${case#*|}"
  check "${case%%|*}: the message" "$wanted" "$(head -c ${#wanted} "$work/err")"
done
status=0
ZEMBRIX_MACHINE=nosuch setsid -w "$zembrix" +E > /dev/null 2> "$work/err" < /dev/null || status=$?
check "ZEMBRIX_MACHINE=nosuch: exit 2, the variable named" \
  "2 zembrix: ZEMBRIX_MACHINE: no machine named \"nosuch\"" "$status $(sed "s/ (.*//" "$work/err")"
# Another program's help word: ZEMBRIX's variable all the same, and a hint.
run --show-env -h
check "-h: ZEMBRIX's variable -H, and a line that points at --help" \
  "0 -H=VGACOLOR zembrix: -h goes to ZEMBRIX, as a variable's name; zembrix --help lists the host program's options" \
  "$status $(grep '^-H=' "$work/err") $(grep '^zembrix:' "$work/err")"
for case in "$work/no-folder/env|No such file or directory" "$work/folder|Is a directory" \
  "/dev/full|No space left on device"; do
  ZEMBRIX_ENV_OUT=${case%%|*} run VIDEO
  check "ZEMBRIX_ENV_OUT=${case%%|*}: exit 2, one line" \
    "2 zembrix: ZEMBRIX_ENV_OUT=${case%%|*}: cannot be written: ${case#*|}" \
    "$status $(cat "$work/err")"
done

# The host program's own output to a full disk: one line, exit 1, as GNU tools do.
for options in --help --version --list-machines "--matrix +E"; do
  status=0
  # shellcheck disable=SC2086 # the options split at blanks
  setsid -w "$zembrix" $options > /dev/full 2> "$work/err" < /dev/null || status=$?
  check "$options > /dev/full: exit 1 and the write error" \
    "1 zembrix: write error: No space left on device" "$status $(cat "$work/err")"
done
status=0
setsid -w "$zembrix" --show-env VIDEO > /dev/null 2> /dev/full < /dev/null || status=$?
check "--show-env 2> /dev/full: exit 2, as for ZEMBRIX_ENV_OUT, not ZEMBRIX's 1" 2 "$status"

# ZEMBRIX_ENV_OUT holds the variables of the last run that reached ZEMBRIX's
# end, replaced whole; any other run leaves it empty, never an earlier run's.
for options in "--machine=no-such VIDEO" "--no-such-option" "--help" "--version" \
  "--list-machines" "--matrix +E" "--com=$work/empty VIDEO" "VIDEO --machine=cga"; do
  ZEMBRIX_ENV_OUT="$work/env" run VIDEO
  # shellcheck disable=SC2086 # the options split at blanks
  ZEMBRIX_ENV_OUT="$work/env" run $options
  check "ZEMBRIX_ENV_OUT after $options: emptied" 0 "$(wc -c < "$work/env")"
done
chmod 640 "$work/env"
ln -s env "$work/env-link"
ZEMBRIX_ENV_OUT="$work/env-link" run -- -H
check "ZEMBRIX_ENV_OUT through a link: the file it names replaced, its mode kept" \
  "-H=VGACOLOR -rw-r----- link" \
  "$(grep '^-H=' "$work/env") $(stat -c %A "$work/env") $(stat -c %F "$work/env-link" | cut -c 10-13)"
check "ZEMBRIX_ENV_OUT: no file left beside it" "env env-link" \
  "$(cd "$work" && ls -d env* | tr '\n' ' ' | sed 's/ $//')"
ZEMBRIX_ENV_OUT=/dev/stdout run VIDEO
check "ZEMBRIX_ENV_OUT=/dev/stdout: written there, in place" "COL=80" "$(tail -n 1 "$work/out")"

# A processor older than the 80386: ZEMBRIX.COM's message and exit code 0,
# the environment untouched; --classify-any-cpu classifies it.
run --show-env --machine=ibm-xt-cga VIDEO +CPU
message="ZEMBRIX needs an 80386 or later processor."
check "8086: exit 0" 0 "$status"
check "8086: ZEMBRIX.COM's message first" "$message" "$(head -n 1 "$work/err" | tr -d '\r')"
check "8086: no variable written" "" "$(grep -E '^(VIDEO|CPU)=' "$work/err")"
run --show-env --classify-any-cpu --machine=ibm-xt-cga VIDEO +CPU
check "8086 with --classify-any-cpu" "VIDEO=CGACOLOR CPU=8088_86" \
  "$(grep -E '^(VIDEO|CPU)=' "$work/err" | tr '\n' ' ' | sed 's/ $//')"
if [ -n "$com" ]; then
  check "the message is ZEMBRIX.COM's own" 1 "$(grep -c -a -F "$message" "$com")"
fi

# The matrix: a row per profile, in the order of --list-machines.
run --matrix +E
check "--matrix exits 0" 0 "$status"
check "--matrix: a row per profile, in the order of --list-machines" \
  "$(tr '\n' ' ' < "$work/list-order")" \
  "$(sed -n '3,$s/^| \([^ ]*\) .*/\1/p' "$work/out" | tr '\n' ' ')"
# cell MACHINE COLUMN: that row's cell, blanks cut.
cell() {
  awk -F'|' -v m="$1" -v c="$2" '$2 ~ "^ " m " " { v = $(c + 1); gsub(/^ +| +$/, "", v); print v }' \
    "$work/out"
}
check "--matrix +E: dosbox-svga_s3 exits 9" 9 "$(cell dosbox-svga_s3 2)"
# Before the 80386: what the classification gives, in parentheses, and why.
check "--matrix +E: ibm-xt-cga in parentheses, refused" "(3) refused: no 80386" \
  "$(cell ibm-xt-cga 2) $(cell ibm-xt-cga 3)"
check "--matrix +E: the parentheses explained" 1 "$(grep -c '^In parentheses: ' "$work/out")"
run --matrix A=B
check "--matrix: the note carries what ZEMBRIX printed" "1 Invalid variable name." \
  "$(cell dosbox-cga 2) $(cell dosbox-cga 3)"
run --matrix +E +SYS DEBUG
check "--matrix: DEBUG's report in short" "Bytes free: 1030; Errorlevel = 5; Doserror = 0" \
  "$(cell dosbox-svga_s3 3)"
run --classify-any-cpu --matrix +E
check "--classify-any-cpu --matrix: no parentheses" "3 processor older than the 80386" \
  "$(cell ibm-xt-cga 2) $(cell ibm-xt-cga 3)"

# Keys piped in answer the +P question on every machine; without them, the
# unanswered question's 130 is explained below the table.
status=0
printf m | setsid -w "$zembrix" --matrix X +P > "$work/out" 2> "$work/err" || status=$?
check "printf m | --matrix X +P: dosbox-cga answered" "0 CGACOLOR" \
  "$(cell dosbox-cga 2) $(cell dosbox-cga 3)"
run --matrix X +P
check "--matrix X +P without keys: 130, and why" "130 1" \
  "$(cell dosbox-cga 2) $(grep -c '^Exit 130: a question (the monitor type of +P) that no key' "$work/out")"

# On a terminal the matrix is a block per machine within 80 columns.
if command -v script > /dev/null; then
  script -qec "\"$zembrix\" --matrix VIDEO +SYS" /dev/null < /dev/null | tr -d '\r' > "$work/out"
  check "--matrix on a terminal: within 80 columns" 0 "$(awk 'length > 79' "$work/out" | wc -l)"
  check "--matrix on a terminal: a block per machine" "$(grep -c '' "$work/list-order")" \
    "$(grep -c '^[^ ]*  exit ' "$work/out")"
  check "--matrix on a terminal: dosbox-svga_s3's block" "dosbox-svga_s3  exit 0|    VIDEO=VGACOLOR ROW=25 COL=80 SYS=AT-6M-85" \
    "$(grep -A1 '^dosbox-svga_s3 ' "$work/out" | tr '\n' '|' | sed 's/|$//')"
else
  check "script (bsdutils) for a terminal" installed missing
fi

[ "$failures" -eq 0 ]
