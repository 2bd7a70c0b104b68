#!/bin/sh
# SOURCES.ZIP holds the commit the sources are at: every build that finds
# changes not committed says that they are not in it, also when the zip
# itself stays as it was.
#
#   sources_note_test.sh PACKAGE_SOURCES_CMAKE
set -u
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-sources.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

git -C "$work" init -q tree
git -C "$work/tree" config user.email t@example.invalid
git -C "$work/tree" config user.name t
echo one > "$work/tree/A.TXT"
git -C "$work/tree" add A.TXT
git -C "$work/tree" commit -q -m one
echo "@ZEMBRIX_VERSION@" > "$work/lsm.in"

build() {
  cmake -DSOURCE_DIR="$work/tree" -DGIT=git -DOUTPUT="$work/SOURCES.ZIP" -DLSM_IN="$work/lsm.in" \
    -DLSM="$work/LSM" -DSVP_LSM_IN="$work/lsm.in" -DSVP_LSM="$work/SVP.LSM" -DVERSION=1 \
    -DAUTHOR=a -DMAINTAINER=m -DSITE=s -DDESCRIPTION=d -P "$script" 2>&1
}

check "a clean tree: nothing said" "" "$(build | grep 'not in it')"
echo two > "$work/tree/A.TXT"
echo new > "$work/tree/B.TXT"
check "changed after the zip was made: said, the zip kept" \
  "-- SOURCES.ZIP holds commit $(git -C "$work/tree" rev-parse HEAD); the changes not committed (2 files changed or new) are not in it" \
  "$(build | grep 'not in it')"
check "the zip holds the commit" "one" "$(unzip -p "$work/SOURCES.ZIP" A.TXT)"

[ "$failures" -eq 0 ]
