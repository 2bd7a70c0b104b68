#!/bin/sh
# The call rewriting of ZEMBRIX.COM's link on a fixture: which calls become
# 16-bit and which functions return with a 16-bit RET.
#
#   short_calls_test.sh short_calls.py calls.s
set -u
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-calls.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$1" "$2" "$work/out.s"
calls=$(awk '/^\tpushw\t\$0$/ { pushed = 1; next }
             /^\tcallw\t/ { print $2 (pushed ? " pushed" : " short") }
             { pushed = 0 }' "$work/out.s" | tr '\n' ' ')
check "the calls" \
  "leaf short leaf short stacked pushed branchy short tail pushed pointed pushed elsewhere pushed " \
  "$calls"
returns=$(awk '/^[a-z]+:$/ { name = $1 } /^\tret/ { print name $1 }' "$work/out.s" | tr '\n' ' ')
check "the returns" \
  "leaf:retw stacked:ret branchy:retw branchy:retw pointed:ret caller:retw " "$returns"
[ "$failures" -eq 0 ]
