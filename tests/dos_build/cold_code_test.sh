#!/bin/sh
# The cold code kept apart on a fixture: what moves to the cold sections,
# what goes through a stub, and that the link refuses any other way in.
#
#   cold_code_test.sh cold_code.py cold.s zembrix.ld
set -u
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-cold.XXXXXX")
trap 'rm -rf "$work"' EXIT
script=$3
link() {   # link NAME: assembles and links $work/NAME.s; "linked" or the linker's complaint
  as --32 -o "$work/$1.o" "$work/$1.s" || return
  if ld -m elf_i386 -T "$script" --gc-sections -o "$work/$1.elf" "$work/$1.o" 2> "$work/$1.err"; then
    echo linked
  else
    grep -o 'prohibited cross reference.*' "$work/$1.err" | head -n 1
  fi
}
python3 "$1" "$2" "$work/out.s"
sections=$(awk '/^\t\.section\t/ { section = $2; sub(/,.*/, "", section) }
                /^\.L[A-Z0-9]+:$/ { print $1 section }' "$work/out.s" | tr '\n' ' ')
check "cold-only data moves, shared data stays" \
  ".LC0:.cold.rodata.str1.1 .LC1:.rodata.str1.1 .L3:.cold.text .L4:.cold.rodata.report " "$sections"
uses=$(grep -o '[$]*report[.a-z_]*' "$work/out.s" | grep -v '^report$' | sort | uniq -c |
       awk '{ print $2 "x" $1 }' | tr '\n' ' ')
check "calls, taken addresses and tables go through the stub" \
  "\$report.unpack_firstx1 report.unpack_firstx3 " "$uses"
check "the stub expands, then jumps" "callw ColdUnpack jmp report " \
  "$(sed -n '/^report.unpack_first:$/,$p' "$work/out.s" | sed -n '2,3p' | tr -s '\t' ' ' |
     sed 's/^ //' | tr '\n' ' ')"
check "the rewritten fixture links" "linked" "$(link out)"

# The optimiser's code without the rewriting: the linker refuses it.
cp "$2" "$work/plain.s"
check "a hot reference to cold code fails the link" \
  "prohibited cross reference from .text to \`.cold.text' in .cold" "$(link plain)"
sed '/^Table:$/,/^\t\.long/ s/\treport$/\t.LC0/' "$2" > "$work/data.s"
sed -i 's/\tmovl\t\$\.LC0, %eax/\tnop/' "$work/data.s"
python3 "$1" "$work/data.s" "$work/data_out.s" 2> /dev/null
check "hot data that refers to a string keeps it hot" ".LC0:.rodata.str1.1" \
  "$(awk '/^\t\.section\t/ { s = $2; sub(/,.*/, "", s) } /^\.LC0:$/ { print $1 s }' "$work/data_out.s")"
printf '\t.section\t.cold.rodata.x,"a"\nhidden:\n\t.long 0\n' >> "$work/data.s"
printf '\t.section\t.startup,"ax",@progbits\npeek:\n\tmovl\thidden, %%eax\n' >> "$work/data.s"
check "cold_code.py refuses a hot reference to cold data" "refers to cold hidden directly" \
  "$(python3 "$1" "$work/data.s" "$work/refused.s" 2>&1 | grep -o 'refers to cold hidden directly')"
{ cat "$work/out.s"; tail -n 6 "$work/data.s"; } > "$work/linked.s"
check "and so does the link" "prohibited cross reference from .text to \`.cold.rodata.x' in .cold" \
  "$(link linked)"
[ "$failures" -eq 0 ]
