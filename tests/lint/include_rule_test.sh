#!/bin/sh
# scripts/check_layers.py on small trees of its own: the arrows the rule
# allows pass (a continued line, a folder's own headers, a generated include),
# and a forbidden arrow, a folder without a line and a rule that goes round
# each fail with a message that says where.
#
#   include_rule_test.sh CHECKER
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

# tree NAME RULE-LINE...: a git tree with that rule and the sources below.
tree() {
  dir=$work/$1
  shift
  mkdir -p "$dir/src/base" "$dir/src/hal" "$dir/src/probe" "$dir/src/driver"
  {
    echo "# Layout"
    echo "<!-- include rule -->"
    echo '```text'
    printf '%s\n' "$@"
    echo '```'
  } > "$dir/README.md"
  echo '// base' > "$dir/src/base/text.h"
  printf '#include "base/text.h"\n' > "$dir/src/hal/machine.h"
  printf '#include "hal/machine.h"\n#include "probe_state.h"\n' > "$dir/src/probe/probe.cpp"
  echo '// probe' > "$dir/src/probe/probe_state.h"
  printf '#include "probe/probe_state.h"\n#include "hal/machine.h"\n#include "help_image.inc"\n' \
    > "$dir/src/driver/main.cpp"
}

commit() {
  git -C "$work/$1" init -q && git -C "$work/$1" add -A
}

run() {
  status=0
  python3 "$checker" "$work/$1" > "$work/$1.out" 2>&1 || status=$?
}

# tree_with_rule NAME: a tree whose rule allows what its sources include.
tree_with_rule() {
  tree "$1" 'base' 'hal        → base' 'probe      → hal base  (the why, in brackets)' \
    'driver     → probe' '             hal'
}

tree_with_rule good
commit good
run good
check "allowed arrows pass" 0 "$status"
check "every file is read" 1 "$(grep -c '5 files, findings: 0' "$work/good.out")"

tree_with_rule wrong
printf '// hal\n#include "driver/main.h"\n' > "$work/wrong/src/hal/bad.cpp"
echo '// driver' > "$work/wrong/src/driver/main.h"
commit wrong
run wrong
check "a forbidden arrow fails" 1 "$status"
check "it names the file, the line and the arrow" 1 \
  "$(grep -c '^src/hal/bad.cpp:2: hal → driver (driver/main.h)' "$work/wrong.out")"

tree_with_rule unknown
mkdir "$work/unknown/src/extra"
echo '// extra' > "$work/unknown/src/extra/extra.cpp"
commit unknown
run unknown
check "a folder without a line fails" 1 "$status"
check "it names the file" 1 "$(grep -c '^src/extra/extra.cpp: its folder has no line' "$work/unknown.out")"

tree circle 'base → hal' 'hal → base' 'probe → hal' 'driver → probe hal'
commit circle
run circle
check "a rule that goes round fails" 1 "$status"
check "it shows the circle" 1 "$(grep -c 'goes round: base → hal → base' "$work/circle.out")"

[ "$failures" -eq 0 ]
