#!/bin/sh
# Each FreeDOS script that meets a missing boot floppy: skipped (exit 77) with
# one line that names where it looked and ZEMBRIX_FREEDOS_IMAGES, or under
# CI=true a failure with its message on standard error.
#
#   missing_images_test.sh POWEROFF.COM
set -u
here=$(cd "$(dirname "$0")" && pwd)
poweroff=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$here/../support/check.sh"
empty=$work/no-images
mkdir "$empty"
printf 'REM\r\n' > "$work/case.bat"
: > "$work/case.txt"

# script | command, after "sh"
cat > "$work/table" << EOF_TABLE
tier|$here/no_images.sh $empty
case|$here/run_case.sh --case $work/case --kernel fd13 --images $empty --out $work/out --program $poweroff --poweroff $poweroff --scrdump $poweroff
harness|$here/harness_test.sh $empty/fd13.img.gz $poweroff $work/harness
EOF_TABLE

set -f
while IFS='|' read -r script command; do
  status=0
  # shellcheck disable=SC2086  # the command splits at blanks; no path holds one
  env -u CI sh $command > "$work/out.txt" 2> "$work/err.txt" < /dev/null || status=$?
  check "$script skipped" 77 "$status"
  check "$script says so in one line" 1 "$(wc -l < "$work/out.txt" | tr -d ' ')"
  check "$script names the folder" yes "$(grep -q -F "$empty" "$work/out.txt" && echo yes)"
  check "$script names the variable" yes \
    "$(grep -q ZEMBRIX_FREEDOS_IMAGES "$work/out.txt" && echo yes)"
  status=0
  # shellcheck disable=SC2086
  CI=true sh $command > "$work/out.txt" 2> "$work/err.txt" < /dev/null || status=$?
  check "$script fails under CI" 1 "$status"
  check "$script under CI says why" yes \
    "$(grep -q -F "$empty" "$work/err.txt" && echo yes)"
done < "$work/table"
[ "$failures" -eq 0 ]
