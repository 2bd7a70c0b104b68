#!/bin/sh
# The README's batch lines test a variable in quotes, as the manual asks:
# "IF %VIDEO% == X" is a syntax error in COMMAND.COM when VIDEO is empty.
#
#   readme_test.sh README.md
set -u
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

lines=$(awk '/^```bat/ { bat = 1; next } /^```/ { bat = 0 } bat' "$1")
check "the README has batch lines that test variables" yes \
  "$(printf '%s\n' "$lines" | grep -q -i '^IF "%' && echo yes)"
check "batch lines in the README: every IF on a variable in quotes" "" \
  "$(printf '%s\n' "$lines" | grep -i -E 'IF +(NOT +)?%[^%]*%')"

[ "$failures" -eq 0 ]
