#!/bin/sh
# The address rewriting of ZEMBRIX.COM's link on a fixture: assembled, each
# instruction of the rewritten addresses.s must have the bytes (and the
# relocation) that the assembler makes of the form its comment gives, or of
# the instruction as it stands where it has no comment.
#
#   short_addresses_test.sh short_addresses.py addresses.s
set -u
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-addresses.XXXXXX")
trap 'rm -rf "$work"' EXIT
sed 's/\t# .*$//' "$2" > "$work/in.s"
sed 's/^\t[^#]*\t# \(.*\)$/\t\1/' "$2" > "$work/want.s"
python3 "$1" "$work/in.s" "$work/out.s"
# One line an instruction: its bytes, then the relocation in it if any.
encoded() {
  as --32 "$1" -o "$work/code.o" &&
    objdump -dr -m i8086 --insn-width=16 -j .text "$work/code.o" | awk -F'\t' '
      /^ +[0-9a-f]+:\t/ { if (line != "") print line; line = $2; sub(/ +$/, "", line); next }
      /R_386_/ { sub(/^[ \t]*[0-9a-f]+:[ \t]*/, ""); gsub(/[ \t]+/, " "); line = line " " $0 }
      END { if (line != "") print line }'
}
encoded "$work/out.s" > "$work/got" || failures=$((failures + 1))
encoded "$work/want.s" > "$work/want" || failures=$((failures + 1))
grep '^	[a-z]' "$work/in.s" | sed 's/^\t//; s/\t/ /' > "$work/lines"
check "one instruction a line" "$(wc -l < "$work/lines")" "$(wc -l < "$work/want")"
i=1
while IFS= read -r line; do
  check "$line" "$(sed -n "${i}p" "$work/want")" "$(sed -n "${i}p" "$work/got")"
  i=$((i + 1))
done < "$work/lines"
[ "$failures" -eq 0 ]
