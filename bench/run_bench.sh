#!/bin/sh
# Size and speed figures of ZEMBRIX, printed as a table:
#   - ZEMBRIX.COM by section, the help text's share and each source folder's;
#   - wall time of DOSBox running "ZEMBRIX +E" against a .COM that only exits
#     (medians over several runs, and their ratio);
#   - instructions the host program executes for a full variable-mode run,
#     counted by callgrind.
#
#   bench/run_bench.sh [BUILD_DIR]      (default: build; built when needed)
# Environment: BENCH_RUNS (default 9), BENCH_MACHINE (default svga_s3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${BENCH_RUNS:-9}
machine=${BENCH_MACHINE:-svga_s3}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" > /dev/null
cmake --build "$build" -j "$(nproc)" --target zembrix_com zembrix > "${TMPDIR:-/tmp}/zembrix-bench-build.log" 2>&1 ||
  { cat "${TMPDIR:-/tmp}/zembrix-bench-build.log" >&2; exit 1; }

elf=$build/zembrix.elf
com=$build/ZEMBRIX.COM
map=$build/zembrix.map
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

row() { printf '%-44s %12s %s\n' "$1" "$2" "${3:-}"; }

echo "ZEMBRIX benchmark: build $build, DOSBox machine=$machine, $runs runs each"
row "figure" "value"
row "--------------------------------------------" "------------"

# --- image size ------------------------------------------------------------
image=$(wc -c < "$com")
row "ZEMBRIX.COM" "$image" bytes
size -A "$elf" | awk '$1 ~ /^\.(text|rodata|data)$/ { printf "  %-42s %12d bytes\n", $1, $2 }
                      $1 == ".bss" { printf "  %-42s %12d bytes (not in the file)\n", $1, $2 }'

# Input sections that land in .text, .rodata or .data, by object file. A long
# section name stands alone with address and size on the next line. Merged
# string sections may be listed with sizes that overlap what follows, so a
# section counts only up to the next section's (or padding's) address.
awk '
  function hex(text,   value, i) {
    value = 0
    for (i = 3; i <= length(text); i++)
      value = value * 16 + index("0123456789abcdef", tolower(substr(text, i, 1))) - 1
    return value
  }
  function flush(next_address) {
    if (file != "") print (next_address - address < size ? next_address - address : size), file
    file = ""
  }
  /^Linker script and memory map/ { mapped = 1; next }
  !mapped { next }
  /^\.[A-Za-z_]/ { flush(1e9); out = $1; next }
  $1 == "*fill*" { flush(hex($2)); next }
  /^ \.[^ ]/ && NF == 1 { pending = 1; next }
  {
    if (pending && NF >= 3 && $1 ~ /^0x/ && $2 ~ /^0x/) { a = $1; z = $2; f = $3 }
    else if ($1 ~ /^\./ && NF >= 4 && $2 ~ /^0x/ && $3 ~ /^0x/) { a = $2; z = $3; f = $4 }
    else { pending = 0; next }
    pending = 0
    flush(hex(a))
    if (out == ".text" || out == ".rodata" || out == ".data") { address = hex(a); size = hex(z); file = f }
  }
  END { flush(1e9) }' "$map" > "$work/objects"

help=$(awk '$2 ~ /help_text\.cpp\.o$/ { sum += $1 } END { print sum + 0 }' "$work/objects")
row "help text (help_text.cpp)" "$help" "bytes, $(awk -v h="$help" -v i="$image" \
  'BEGIN { printf "%.1f %%", 100 * h / i }') of the image"
awk '{ f = $2; sub(/.*\/src\//, "", f); sub(/\/[^\/]*$/, "", f); sum[f] += $1 }
     END { for (f in sum) printf "  %-42s %12d bytes\n", "src/" f, sum[f] }' "$work/objects" |
  sort -k2 -n -r
row "  padding between sections" "$(size -A "$elf" | awk -v f="$work/objects" '
  $1 ~ /^\.(text|rodata|data)$/ { total += $2 }
  END { while ((getline line < f) > 0) { split(line, w, " "); total -= w[1] }; print total }')" bytes

# --- DOSBox wall time ------------------------------------------------------
mkdir -p "$work/empty"
printf '\270\000\114\315\041' > "$work/empty/ZEMBRIX.COM"   # mov ax,4C00h / int 21h
printf 'ZEMBRIX +E\n' > "$work/t.bat"

time_run() {
  start=$(date +%s%N)
  "$root/tests/e2e/run_dosbox.sh" --machine "$machine" --com "$1" --batch "$work/t.bat" \
    --out "$work/out" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/t_empty"
: > "$work/t_zembrix"
i=0
while [ $i -lt "$runs" ]; do   # alternate, so that drift hits both alike
  time_run "$work/empty/ZEMBRIX.COM" >> "$work/t_empty"
  time_run "$com" >> "$work/t_zembrix"
  i=$((i + 1))
done
empty_us=$(median < "$work/t_empty")
zembrix_us=$(median < "$work/t_zembrix")
row "DOSBox run, empty .COM (median)" "$(awk -v t="$empty_us" 'BEGIN { printf "%.3f", t / 1e6 }')" s
row "DOSBox run, ZEMBRIX +E (median)" "$(awk -v t="$zembrix_us" 'BEGIN { printf "%.3f", t / 1e6 }')" s
row "  ratio ZEMBRIX / empty" "$(awk -v a="$zembrix_us" -v b="$empty_us" 'BEGIN { printf "%.3f", a / b }')"

# --- host instruction count ------------------------------------------------
if command -v valgrind > /dev/null; then
  ZEMBRIX_MACHINE=dosbox-$machine ZEMBRIX_ENV_OUT=$work/env.txt \
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$build/zembrix" VIDEO +SYS +CPU +VER +KBD +ENV +TENV > /dev/null 2> "$work/callgrind.err" || :
  total=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$work/callgrind.err")
  callgrind_annotate --inclusive=yes "$work/callgrind.out" > "$work/annotate.txt" 2> /dev/null || :
  inclusive() {
    awk -v f="$1" 'index($0, f) { gsub(/,/, "", $1); found = $1; exit } END { print found ? found : "?" }' \
      "$work/annotate.txt"
  }
  row "host: instructions, whole process" "${total:-?}"
  row "host: instructions in RunZembrix" "$(inclusive ':RunZembrix(')"
  row "host: instructions loading the machine" "$(inclusive ':LoadMachine(')"
  [ -s "$work/env.txt" ] || echo "  (the host program wrote no environment: profile dosbox-$machine missing?)"
else
  row "host: instructions" "valgrind missing"
fi
