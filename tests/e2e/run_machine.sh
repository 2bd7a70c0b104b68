#!/bin/sh
# One machine type end to end: runs dos/cases.bat with ZEMBRIX.COM in DOSBox,
# turns what it recorded into a report, compares the report with expected.txt
# filled in from that machine's row of machines.txt, and, given the host
# program, runs every case that started from the shell's own environment on
# the simulated dosbox-TYPE machine and compares exit code, standard Output,
# console text and final environment with DOSBox's.
#
#   run_machine.sh --machine TYPE --com ZEMBRIX.COM --scrdump SCRDUMP.COM
#                  --level LEVEL.BAT --out DIR [--host zembrix]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  echo "usage: $0 --machine TYPE --com ZEMBRIX.COM --scrdump SCRDUMP.COM --level LEVEL.BAT" \
    "--out DIR [--host zembrix]" >&2
  exit 2
}

machine= com= scrdump= level= out= host=
take_options "machine com scrdump level out host" "$@"

row=$(table_row "$here/machines.txt" "$machine")
[ -n "$row" ] || { echo "run_machine.sh: no row for '$machine' in machines.txt" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
dos=$out/dos
"$here/run_dosbox.sh" --machine "$machine" --com "$com" --batch "$here/dos/cases.bat" \
  --out "$dos" --file "$here/dos/case.bat" --file "$here/dos/clean.bat" \
  --file "$level" --file "$scrdump"

# The cases and their arguments, as cases.bat spells them.
tr -d '\r' < "$here/dos/cases.bat" | awk 'toupper($1) == "CALL" && toupper($2) == "CASE" {
  name = $3; $1 = $2 = $3 = ""; sub(/^ +/, ""); print name "\t" $0 }' > "$out/cases.tsv"

level_of() {
  sed -n "s/^$1=\\([0-9]*\\)\\r*\$/\\1/p" "$dos/LEVELS.TXT"
}

# The environment after a case: when it still starts with the one before,
# only the entries added at the end, else the whole block.
env_lines() {
  tr -d '\r' < "$dos/$1.PRE" > "$tmp/pre"
  tr -d '\r' < "$dos/$1.ENV" | awk -v pre="$tmp/pre" '
    BEGIN { while ((getline line < pre) > 0) before[++n] = line }
    { after[NR] = $0; if (NR <= n && $0 != before[NR]) changed = 1 }
    END {
      if (NR < n) changed = 1
      for (i = changed ? 1 : n + 1; i <= NR; i++) print (changed ? "=" : "+") after[i]
    }'
}

section() {
  if [ -s "$2" ]; then
    echo "$1:"
    sed 's/^/  |/' "$2"
  fi
}

report=$out/report.txt
tmp=$out/tmp
mkdir -p "$tmp"
dos_lines "$dos/RESULT.TXT" | while IFS= read -r line; do
  case $line in
    @@CASE\ *)
      name=${line#@@CASE }
      args=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$out/cases.tsv")
      echo "== $name: $args"
      echo "exit $(level_of "$name")"
      dos_lines "$dos/$name.OUT" > "$tmp/out"
      section stdout "$tmp/out"
      screen_lines "$dos/$name.SCR" > "$tmp/screen"
      section screen "$tmp/screen"
      env_lines "$name" > "$tmp/env"
      section env "$tmp/env"
      ;;
    *) echo "$line" ;;
  esac
done > "$report"

# Fill expected.txt from the machine's row; '|' in values cannot occur.
row_fill "MACHINE VIDEO SHORT CODE SYS SYSCODE SYSCPU BLASTER FREE FREE8 DEBUGFREE VARENV REFRESH REFRESH8" \
  "$row" > "$tmp/fill.sed"
sed -f "$tmp/fill.sed" "$here/expected.txt" > "$out/expected.txt"

status=0
if differs_from_expected "machine=$machine" DOSBox; then
  status=1
fi

[ -n "$host" ] || exit $status

# The host program on the simulated twin, for each case DOSBox ran from the
# shell's own environment (the profile's starting environment).
compared=0
set -f  # the arguments are split at blanks below, never expanded as patterns
while IFS="$(printf '\t')" read -r name args; do
  cmp -s "$dos/$name.PRE" "$dos/INITIAL.ENV" || continue
  compared=$((compared + 1))
  hostdir=$tmp/host-$name
  mkdir -p "$hostdir"
  code=0
  # shellcheck disable=SC2086  # the arguments split at blanks, as DOS does
  run_host "dosbox-$machine" "$hostdir/out" "$hostdir/crt" "$hostdir/env" $args < /dev/null ||
    code=$?
  problems=
  [ "$code" = "$(level_of "$name")" ] ||
    problems="$problems exit code $code instead of $(level_of "$name");"
  dos_lines "$dos/$name.OUT" > "$hostdir/dos.out"
  dos_lines "$hostdir/out" > "$hostdir/host.out"
  tr -d '\r' < "$dos/$name.ENV" > "$hostdir/dos.env"
  tr -d '\r' < "$hostdir/env" > "$hostdir/host.env" 2> /dev/null || : > "$hostdir/host.env"
  screen_lines "$dos/$name.SCR" > "$hostdir/dos.crt"
  screen_lines "$hostdir/crt" > "$hostdir/host.crt"
  cmp -s "$hostdir/out" "$dos/$name.OUT" || problems="$problems standard Output;"
  cmp -s "$hostdir/dos.env" "$hostdir/host.env" || problems="$problems environment;"
  cmp -s "$hostdir/dos.crt" "$hostdir/host.crt" || problems="$problems console text;"
  if [ -n "$problems" ]; then
    echo "machine=$machine case $name ($args): the host program on dosbox-$machine differs in:$problems"
    for part in out env crt; do
      diff -u --label DOSBox --label host "$hostdir/dos.$part" "$hostdir/host.$part" |
        sed 's/^/    /' | head -n 30
    done
    status=1
  fi
done < "$out/cases.tsv"
echo "machine=$machine: $compared cases compared with the host program"
exit $status
