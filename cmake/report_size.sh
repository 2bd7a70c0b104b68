#!/bin/sh
# Prints the size of ZEMBRIX.COM and of each section that lands in it (the
# cold code's as it runs: the file holds it packed).
elf=$1
com=$2
printf 'ZEMBRIX.COM: %s bytes\n' "$(wc -c < "$com")"
size -A "$elf" | awk '$1 ~ /^\.(text|rodata|cold_entry|self_patched|data|cold|bss)$/ { printf "  %-11s %6d bytes\n", $1, $2 }'
