#!/bin/sh
# doc/MACHINES.md must be what scripts/machines_doc.sh makes of the profiles now.
#
#   machines_doc_test.sh ZEMBRIX SOURCE_DIR
set -eu
zembrix=$1 source=$2
made=$(mktemp "${TMPDIR:-/tmp}/zembrix-machines.XXXXXX")
trap 'rm -f "$made"' EXIT
sh "$source/scripts/machines_doc.sh" "$zembrix" > "$made"
if ! diff -u "$source/doc/MACHINES.md" "$made"; then
  echo "FAIL: doc/MACHINES.md differs from what the profiles give now (- the file, + now)."
  echo "      Make it again: scripts/machines_doc.sh build/zembrix > doc/MACHINES.md"
  exit 1
fi
echo "ok: doc/MACHINES.md is current"
