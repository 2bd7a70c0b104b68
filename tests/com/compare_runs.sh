#!/bin/sh
# Runs every command line of a table on one machine twice, with the built-in
# core and with the real ZEMBRIX.COM under the emulator (--com), and holds
# them to the same exit code, standard output, screen text (standard error)
# and master environment afterwards, byte for byte. Each blank-separated word
# of a line's arguments is a printf format: "%s" an empty argument, "%3s"
# three blanks, "\t" a tab, "\351" a byte.
#
# compare_runs.sh ZEMBRIX COM MACHINE LINES [LAYOUT]
#   MACHINE  a built-in machine's name or a profile file
#   LAYOUT   a [dos] table put in place of the machine's own
#   AS_386=1 runs the machine with an 80386, so that the real program
#            examines it instead of refusing to start
set -u
set -f  # arguments such as /? are no patterns
zembrix=$1
com=$2
machine=$3
lines=$4
layout=${5:-}
machines=$(dirname "$0")/../../machines
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

profile=$machine
if [ -n "$layout" ] || [ "${AS_386:-0}" = 1 ]; then
  source=$machines/$machine.toml
  [ -f "$machine" ] && source=$machine
  profile=$work/machine.toml
  # The machine's own [dos] table gives way to the layout's.
  if [ -n "$layout" ]; then
    awk '/^\[/ { skip = ($0 == "[dos]") } !skip' "$source" > "$profile"
    cat "$layout" >> "$profile"
  else
    cp "$source" "$profile"
  fi
  if [ "${AS_386:-0}" = 1 ]; then
    sed -i 's/^cpu = .*/cpu = "80386"/' "$profile"
  fi
fi

# run NAME KEYS ARGUMENTS... : one run's four results in $work/NAME.*
run() {
  name=$1
  keys=$2
  shift 2
  # Without a controlling terminal, so that the keys and the screen text are
  # the pipe's and the file's even when the tests run from a terminal.
  # shellcheck disable=SC2059
  printf "$keys" | ZEMBRIX_ENV_OUT=$work/$name.env setsid -w "$zembrix" --machine="$profile" "$@" \
    > "$work/$name.out" 2> "$work/$name.err"
  echo $? > "$work/$name.rc"
}

total=0
failures=0
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  keys=${line%%|*}
  arguments=${line#*|}
  total=$((total + 1))
  set --
  for word in $arguments; do
    # A trailing newline would be lost to the command substitution: none is used.
    # shellcheck disable=SC2059
    set -- "$@" "$(printf -- "$word")"
  done
  run core "$keys" -- "$@"
  run com "$keys" --com="$com" -- "$@"
  # Both refusing the same broken profile would agree and prove nothing (the
  # note on a line cut to DOS's 126 bytes is no refusal).
  if [ "$(cat "$work/core.rc")" = 2 ] &&
    grep -v '^zembrix: the command line takes ' "$work/core.err" | grep -q '^zembrix: '; then
    failures=$((failures + 1))
    echo "FAIL $machine: [$arguments]: $(head -n 1 "$work/core.err")"
    continue
  fi
  for part in rc out err env; do
    if ! cmp -s "$work/core.$part" "$work/com.$part"; then
      failures=$((failures + 1))
      echo "FAIL $machine${layout:+ with $(basename "$layout")}: [$arguments] keys [$keys]: $part differs"
      echo "  built-in core:"
      head -c 400 "$work/core.$part" | od -c | head -n 8 | sed 's/^/    /'
      echo "  ZEMBRIX.COM:"
      head -c 400 "$work/com.$part" | od -c | head -n 8 | sed 's/^/    /'
      break
    fi
  done
done < "$lines"

echo "$machine${layout:+ with $(basename "$layout")}${AS_386:+ as an 80386}:" \
  "$total command lines, $failures differ"
[ "$failures" -eq 0 ] && [ "$total" -gt 0 ]
