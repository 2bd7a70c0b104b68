#!/bin/sh
# Stands in for the FreeDOS tier when its boot floppies are missing: skipped
# (exit 77) with one line, except under CI=true, where that is a failure.
if [ "${CI:-}" = true ]; then
  echo "FreeDOS tier: no boot floppies in $1 (set ZEMBRIX_FREEDOS_IMAGES); CI needs them" >&2
  exit 1
fi
echo "FreeDOS tier skipped: no boot floppies in $1 (set ZEMBRIX_FREEDOS_IMAGES to their folder)"
exit 77
