#!/bin/sh
# core_state_sections.sh OBJCOPY OBJDUMP LIBRARY: gives the writable data of the
# core's objects in LIBRARY sections of their own, zembrix_core_data and
# zembrix_core_bss, so that the real-binary target can put the core back into
# its load state before every run. Fails on any other writable section that
# would keep state from one run to the next.
set -eu
objcopy=$1
objdump=$2
library=$3
"$objcopy" --rename-section .data=zembrix_core_data --rename-section .bss=zembrix_core_bss "$library"
# Writable, allocated sections: those not READONLY. The coverage counters and
# tables are libFuzzer's, the constructor lists run once; the rest is state.
others=$("$objdump" -h "$library" | awk '
  /^ *[0-9]+ / { name = $2; next }
  name != "" && /ALLOC/ && !/READONLY/ { print name }
  { name = "" }' |
  grep -v -E '^(zembrix_core_data|zembrix_core_bss|__sancov_cntrs|__sancov_pcs|\.init_array.*|\.fini_array.*|\.data\.rel\.ro.*)$' |
  sort -u || true)
if [ -n "$others" ]; then
  echo "core_state_sections.sh: $library keeps state outside the saved sections:" $others >&2
  exit 1
fi
