#!/bin/sh
# The comparison must see a change in the binary's tables: one byte of the
# display name "VGACOLOR", found in the read-only data that the link map
# places, is changed, and the tier's run on a VGA machine must then fail.
#
# changed_table.sh ZEMBRIX COM MAP
set -u
zembrix=$1
com=$2
map=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# .rodata's address in the image (the image starts at offset 100h) and size.
set -- $(awk '$1 == ".rodata" && $2 ~ /^0x/ { print $2, $3; exit }' "$map")
if [ $# -ne 2 ]; then
  echo "no .rodata in $map"
  exit 1
fi
start=$(($1 - 0x100))
size=$(($2))
at=$(python3 - "$com" "$start" "$size" <<'EOF_PY'
import sys
data = open(sys.argv[1], "rb").read()
start, size = int(sys.argv[2]), int(sys.argv[3])
print(data.find(b"VGACOLOR", start, start + size))
EOF_PY
)
if [ "$at" -lt 0 ]; then
  echo "\"VGACOLOR\" is not in the read-only data of $com"
  exit 1
fi
cp "$com" "$work/CHANGED.COM"
# "VGACOLOR" becomes "VGACOLOQ".
printf 'Q' | dd of="$work/CHANGED.COM" bs=1 seek=$((at + 7)) conv=notrunc 2> /dev/null
printf '|VIDEO\n|+E\n' > "$work/lines"

if sh "$here/compare_runs.sh" "$zembrix" "$com" dosbox-svga_s3 "$work/lines" > /dev/null &&
  ! sh "$here/compare_runs.sh" "$zembrix" "$work/CHANGED.COM" dosbox-svga_s3 "$work/lines" \
    > "$work/report"; then
  grep '^FAIL' "$work/report"
  echo "the changed byte at offset $at of the image is seen"
  exit 0
fi
echo "a byte changed in the display table went unseen (or the unchanged binary failed)"
exit 1
