#!/bin/sh
# Runs one example batch file in DOSBox as a user would, from a batch that
# calls it, and compares what reached the screen with the expected text.
# The screen is read back with SCRDUMP: a batch file's ECHO lines cannot be
# redirected from outside it, and a nested COMMAND /C would hide the
# variables the example sets from its own lines.
#
#   run_example.sh --runner RUN_DOSBOX --com ZEMBRIX.COM --scrdump SCRDUMP.COM
#                  --machine TYPE --example FILE.BAT --expect SCREEN.TXT
#                  [--args "ARGS"] [--setup "BATCH LINE"]... [--file PATH]...
#                  [--expect-env SET.TXT] [--call "BATCH LINE"] [--after "BATCH LINE"]...
#
# Setup lines run before the screen is cleared. --call replaces the line that
# calls the example ("CALL FILE.BAT ARGS"); --after lines follow it. With --expect-env, the output
# of SET after the example must match too (the environment it leaves behind).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/runner_lib.sh
. "$here/../../support/runner_lib.sh"

usage() {
  echo "usage: $0 --runner PATH --com PATH --scrdump PATH --machine TYPE --example FILE.BAT" \
    "--expect FILE [--args ARGS] [--setup LINE]... [--file PATH]... [--expect-env FILE]" >&2
  exit 2
}

runner= com= scrdump= machine= example= expect= expect_env= args= setup= file= call= after=
take_options "runner com scrdump machine example expect expect-env args setup+ file+ call after+" \
  "$@"
[ -n "$runner" ] && [ -n "$com" ] && [ -n "$scrdump" ] && [ -n "$machine" ] &&
  [ -n "$example" ] && [ -n "$expect" ] || usage

make_scratch example

name=$(basename "$example")
{
  echo "@ECHO OFF"
  printf '%s' "$setup"
  echo "CLS"
  echo "${call:-CALL $name $args}"
  printf '%s' "$after"
  echo "SCRDUMP C:\\SCREEN.TXT"
  echo "SET > C:\\ENV.TXT"
} > "$work/CASE.BAT"

set -f
old_ifs=$IFS
IFS=$newline
extra=
for path in $file; do
  extra="$extra--file
$path
"
done
# shellcheck disable=SC2086 # one word per line, by IFS
"$runner" --machine "$machine" --com "$com" --batch "$work/CASE.BAT" --out "$work/out" \
  --file "$example" --file "$scrdump" $extra
IFS=$old_ifs
set +f

# CR LF to LF, and the empty rows below the last text go.
trimmed() {
  tr -d '\r' < "$1" | awk '{ line[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print line[i] }'
}

compare() {
  if [ ! -f "$work/out/$2" ]; then
    echo "run_example.sh: $name on $machine left no $2" >&2
    return 1
  fi
  trimmed "$work/out/$2" > "$work/$2.actual"
  if ! diff -u "$1" "$work/$2.actual"; then
    echo "run_example.sh: $name $args on $machine: $2 differs from $1" >&2
    return 1
  fi
}

status=0
compare "$expect" SCREEN.TXT || status=1
if [ -n "$expect_env" ]; then
  compare "$expect_env" ENV.TXT || status=1
fi
exit $status
