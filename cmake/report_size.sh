#!/bin/sh
# Prints the size of ZEMBRIX.COM and of each section that lands in it.
elf=$1
com=$2
printf 'ZEMBRIX.COM: %s bytes\n' "$(wc -c < "$com")"
size -A "$elf" | awk '$1 ~ /^\.(text|rodata|data|bss)$/ { printf "  %-8s %6d bytes\n", $1, $2 }'
