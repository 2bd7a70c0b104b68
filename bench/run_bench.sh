#!/bin/sh
# Size and speed figures of ZEMBRIX, printed as a table:
#   - ZEMBRIX.COM by section, its operand- and address-size prefixes, and its
#     largest tables;
#   - instructions the host program executes for a full variable-mode run
#     (callgrind), and the shares of the core and of building the machine;
#   - the core's instructions with a 512-byte, a 32 KB and a 24 KB block of
#     1,000 variables, as ratios to the 512-byte run;
#   - the memory a run needs of DOS, and the deepest stack each kind of run
#     uses on the CPU emulator (--com, ZEMBRIX_COM_STACK);
#   - instructions ZEMBRIX.COM executes on the CPU emulator (--com) for +E,
#     VIDEO, the full variable run, DEBUG and NP, 512-byte and 32 KB block,
#     and for the help's first page (up to its first pause);
#   - DOSBox: BIOS ticks (real time under cycles=max) of 1,000 runs of
#     "ZEMBRIX +E" and of 1,000 of an empty .COM, paired in one batch;
#   - FreeDOS 1.3 in QEMU, its clock counting instructions: ticks of 100 full
#     variable-mode runs, and of 100 of "ZEMBRIX +E", above 100 runs of an
#     empty .COM, with a 512-byte and a 32 KB environment;
#   - the help's first page in milliseconds, on that FreeDOS (about a 16 MHz
#     386) and in DOSBox at cycles=3000, of this build and of the 18,299-byte
#     build before the help was packed (commit b648d6e, built from git here,
#     or BENCH_BEFORE_COM): ticks of BENCH_PAGE_RUNS (default 100) runs of
#     "ZEMBRIX", each answered by Esc at its first pause, above as many runs
#     of an empty .COM, in one boot (bench/help_page_ticks.sh).
#
#   bench/run_bench.sh [BUILD_DIR]      (default: build; built when needed)
# Environment: BENCH_RUNS (FreeDOS, default 100), BENCH_DOSBOX_RUNS (default
# 1000), BENCH_MACHINE (DOSBox type, default svga_s3), BENCH_CYCLES (DOSBox's
# cycles setting, default max), BENCH_PAGE_RUNS, BENCH_BEFORE_COM.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${BENCH_RUNS:-100}
machine=${BENCH_MACHINE:-svga_s3}
dosbox_runs=${BENCH_DOSBOX_RUNS:-1000}
page_runs=${BENCH_PAGE_RUNS:-100}
# The last build before the help was packed, 18,299 bytes.
before_commit=b648d6e
cycles=${BENCH_CYCLES:-max}
full_run='VIDEO +SYS +CPU +VER +KBD +TENV +ENV'

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" > /dev/null
cmake --build "$build" -j 8 --target zembrix_com zembrix > "$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }

elf=$build/zembrix.elf
com=$build/ZEMBRIX.COM
host=$build/zembrix

row() { printf '%-52s %12s %s\n' "$1" "$2" "${3:-}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }'; }

echo "ZEMBRIX benchmark: build $build, $runs runs a batch"
row "figure" "value"
row "----------------------------------------------------" "------------"

# --- image size ------------------------------------------------------------
row "ZEMBRIX.COM" "$(wc -c < "$com")" bytes
size -A "$elf" | awk '$1 ~ /^\.(text|rodata|cold_entry|self_patched|data)$/ { printf "  %-50s %12d bytes\n", $1, $2 }
                      $1 == ".bss" { printf "  %-50s %12d bytes (not in the file)\n", $1, $2 }'
# The cold code: in the file packed, expanded where it runs the first time it is called.
nm -t d "$elf" | awk -v file="$(wc -c < "$com")" '
  $3 == "__cold_packed" { packed = $1 } $3 == "__cold_start" { start = $1 } $3 == "__cold_end" { end = $1 }
  END { printf "  %-50s %12d bytes (%d expanded)\n", "cold code, packed", file - (packed - 256), end - start }'
# 16-bit code that works on 32-bit values pays a 66h or 67h byte before the opcode.
objdump -d -m i8086 -j .text "$elf" | awk -F'\t' '
  $1 ~ /^ *[0-9a-f]+:$/ && NF >= 2 {
    n = split($2, b, " "); total += n
    if (NF < 3) next   # the rest of a long instruction
    for (i = 1; i <= n; i++) {
      if (b[i] == "66" || b[i] == "67") prefixes++
      else if (b[i] !~ /^(26|2e|36|3e|64|65|f0|f2|f3)$/) break
    } }
  END { share = total > 0 ? 100 * prefixes / total : 0
        printf "  %-50s %12d bytes (%.0f%% of .text)\n", "operand- and address-size prefixes", prefixes,
               share }'
stack=$(sed -n 's/^STACK_SIZE = \([0-9]*\);/\1/p' "$root/src/platform/dos/zembrix.ld")
# DOS starts a .COM with SP two bytes below the top of its block.
row "memory a run needs of DOS (PSP, image, data, stack)" \
  "$(nm -t d "$elf" | awk '$3 == "stack_needed_top" { print $1 + 2 }')" "bytes (a stack of $stack)"
# Data objects in the image, largest first: the packed help text and the tables.
nm -t d -S --size-sort -C "$elf" | awk '$3 ~ /^[rRdD]$/ {
    name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name); sub(/^\(anonymous namespace\)::/, "", name)
    printf "  %-50s %12d bytes\n", name, $2 }' | sort -k2 -n -r | head -n 8

# --- host instruction counts ---------------------------------------------
if command -v valgrind > /dev/null; then
  count() {   # count FIELD PROFILE: callgrind's figure for a full run on that profile
    ZEMBRIX_MACHINE=$2 "$root/bench/host_instructions.sh" "$host" $full_run |
      awk -v f="$1" '$1 == f { print $2 }'
  }
  base=$root/machines/dosbox-$machine.toml
  if grep -q '^\[dos\]' "$base"; then
    echo "run_bench.sh: $base has a [dos] table already" >&2
    exit 1
  fi
  { cat "$base"; printf '\n[dos]\nenvironment_size = 512\n'; } > "$work/env512.toml"
  { cat "$base"; printf '\n[dos]\nenvironment_size = 32768\n'; } > "$work/env32k.toml"
  {
    cat "$base"
    printf '\n[dos]\nenvironment_size = 24576\nenvironment = ["PATH=Z:\\\\", "COMSPEC=Z:\\\\COMMAND.COM"'
    i=0
    while [ $i -lt 1000 ]; do
      printf ', "V%03d=XXXXXXXXXXXXXXXX"' $i
      i=$((i + 1))
    done
    printf ']\n'
  } > "$work/env1000.toml"

  row "host: full run, whole process (instructions)" "$(count total "dosbox-$machine")"
  row "host: full run, core (RunZembrix)" "$(count core "dosbox-$machine")"
  row "host: full run, building the machine (LoadMachine)" "$(count machine "dosbox-$machine")"
  small=$(count core "$work/env512.toml")
  large=$(count core "$work/env32k.toml")
  many=$(count core "$work/env1000.toml")
  row "host core: 512-byte block" "$small"
  row "host core: 32 KB block" "$large" "x $(ratio "$large" "$small")"
  row "host core: 1,000 variables in 24 KB" "$many" "x $(ratio "$many" "$small")"
else
  row "host: instructions" "valgrind missing"
fi

# --- ZEMBRIX.COM on the CPU emulator ---------------------------------------
# Instructions the real program executes on the simulated machine (each
# iteration of a repeated string instruction counted): the same figure on any
# machine and under any load.
rm -f "$work/count"
ZEMBRIX_COM_INSTRUCTIONS=$work/count "$host" --com="$com" EDEBUG /0 > /dev/null 2>&1 || true
if [ -s "$work/count" ]; then
  for size in 512 32768; do
    { cat "$root/machines/dosbox-$machine.toml"; printf '\n[dos]\nenvironment_size = %s\n' $size; } \
      > "$work/com$size.toml"
  done
  emulated() {   # emulated SIZE ARGUMENT...: the count for one run
    size=$1
    shift
    ZEMBRIX_COM_INSTRUCTIONS=$work/count "$host" --com="$com" --machine="$work/com$size.toml" \
      -- "$@" < /dev/null > /dev/null 2>&1 || true
    cat "$work/count"
  }
  while IFS='|' read -r label arguments; do
    # shellcheck disable=SC2086
    row "ZEMBRIX.COM emulated, $label, 512 B / 32 KB" \
      "$(emulated 512 $arguments) / $(emulated 32768 $arguments)" instructions
  done <<EOF_RUNS
+E|+E
VIDEO|VIDEO
full run|$full_run
DEBUG full run|DEBUG $full_run
EDEBUG /7|EDEBUG /7
NP|NP
EOF_RUNS
  # The help on the screen, answered by Esc at its first pause.
  printf '\033' | ZEMBRIX_COM_INSTRUCTIONS=$work/count "$host" --com="$com" \
    --machine="$work/com512.toml" > /dev/null 2>&1 || true
  row "ZEMBRIX.COM emulated, the help's first page" "$(cat "$work/count")" instructions
  # The deepest stack: the keys (a printf format) answer the monitor question
  # and the help's pauses; none at all lets each pause go on with Enter.
  deepest() {   # deepest KEYS MACHINE ARGUMENT...
    keys=$1 on=$2
    shift 2
    # shellcheck disable=SC2059  # the keys are the format
    printf "$keys" | ZEMBRIX_COM_STACK=$work/stack "$host" --com="$com" --machine="$on" -- "$@" \
      > /dev/null 2>&1 || true
    cat "$work/stack"
  }
  while IFS='|' read -r label keys on arguments; do
    # shellcheck disable=SC2086
    row "ZEMBRIX.COM emulated, deepest stack, $label" "$(deepest "$keys" "$on" $arguments)" bytes
  done <<EOF_STACKS
+E||dosbox-$machine|+E
full run||dosbox-$machine|$full_run
DEBUG full run||dosbox-$machine|DEBUG $full_run
EDEBUG /7||dosbox-$machine|EDEBUG /7
+P, the monitor question|m|dosbox-cga|VIDEO +P
NP||dosbox-$machine|NP
the help with its pauses||dosbox-$machine|
EOF_STACKS
else
  row "ZEMBRIX.COM emulated" "not run (a build without Unicorn)"
fi

# --- DOSBox ----------------------------------------------------------------
. "$root/bench/dos_programs.sh"
dos_programs "$work"
{
  echo '@ECHO OFF'
  echo 'TICKS > C:\T0.TXT'
  i=0
  while [ $i -lt "$dosbox_runs" ]; do echo EMPTY; i=$((i + 1)); done
  echo 'TICKS > C:\T1.TXT'
  i=0
  while [ $i -lt "$dosbox_runs" ]; do echo 'ZEMBRIX +E'; i=$((i + 1)); done
  echo 'TICKS > C:\T2.TXT'
} > "$work/t.bat"
if ZEMBRIX_DOSBOX_CYCLES="$cycles" ZEMBRIX_DOSBOX_TIMEOUT=600 \
  "$root/tests/e2e/run_dosbox.sh" --machine "$machine" --com "$com" --batch "$work/t.bat" \
  --out "$work/dosbox" --file "$work/TICKS.COM" --file "$work/EMPTY.COM" > /dev/null; then
  tick() { tr -d '\r' < "$work/dosbox/T$1.TXT"; }
  empty=$(($(tick 1) - $(tick 0)))
  zembrix=$(($(tick 2) - $(tick 1)))
  row "DOSBox $machine, cycles=$cycles: $dosbox_runs empty .COM (ticks)" "$empty"
  row "DOSBox: $dosbox_runs ZEMBRIX +E (ticks)" "$zembrix" "$(awk -v z="$zembrix" -v e="$empty" \
    -v n="$dosbox_runs" 'BEGIN { printf "%.2f ms a run above the empty .COM", (z - e) * 54.925 / n;
                                 if (e > 0) printf ", x %.2f", z / e }')"
else
  row "DOSBox" "failed"
fi

# --- FreeDOS ---------------------------------------------------------------
if bench_512=$("$root/bench/freedos_ticks.sh" "$com" 512 "$runs") &&
  bench_32k=$("$root/bench/freedos_ticks.sh" "$com" 32768 "$runs"); then
  field() { echo "$1" | awk -v f="$2" '$1 == f { print $2 }'; }
  for size in 512 32k; do
    eval "out=\$bench_$size"
    empty=$(field "$out" empty)
    eval "vars_$size=$(($(field "$out" variables) - empty))"
    eval "elevel_$size=$(($(field "$out" errorlevel) - empty))"
    eval "empty_$size=$empty"
  done
  # shellcheck disable=SC2154  # set by the eval above
  {
    row "FreeDOS 1.3: empty .COM, 512 B / 32 KB (ticks)" "$empty_512 / $empty_32k"
    row "FreeDOS: variable mode above empty, 512 B" "$vars_512"
    row "FreeDOS: variable mode above empty, 32 KB" "$vars_32k" "x $(ratio "$vars_32k" "$vars_512")"
    row "FreeDOS: +E above empty, 512 B" "$elevel_512"
    row "FreeDOS: +E above empty, 32 KB" "$elevel_32k" "x $(ratio "$elevel_32k" "$elevel_512")"
  }
else
  row "FreeDOS" "not run (QEMU, mtools or the boot floppies missing)"
fi

# --- the help's first page ---------------------------------------------------
# Each run ends at the first pause, where the resident KEYSCRPT answers the
# pager's wait with Esc; the empty .COM's runs take out loading and the batch.
before_com=${BENCH_BEFORE_COM:-}
if [ -z "$before_com" ] && git -C "$root" cat-file -e "$before_commit^{commit}" 2> /dev/null; then
  mkdir -p "$work/before"
  if git -C "$root" archive "$before_commit" | tar -x -C "$work/before" &&
    cmake -S "$work/before" -B "$work/before/build" > "$work/before.log" 2>&1 &&
    cmake --build "$work/before/build" -j 8 --target zembrix_com >> "$work/before.log" 2>&1; then
    before_com=$work/before/build/ZEMBRIX.COM
  fi
fi
page_ms() {   # page_ms TICKS_OUTPUT: the milliseconds a page above the empty .COM
  echo "$1" | awk '$1 == "empty" { e = $2 } $1 == "help" { h = $2 }
    END { printf "%.1f ms", (h - e) * 54.925 / '"$page_runs"' }'
}
page_ticks() {
  echo "$1" | awk '$1 == "empty" { e = $2 } $1 == "help" { h = $2 } END { print h " / " e }'
}
for on in freedos dosbox; do
  case $on in
    freedos) where="FreeDOS, QEMU instruction clock" ;;
    dosbox) where="DOSBox svga_s3, cycles=3000" ;;
  esac
  for which in now before; do
    if [ $which = now ]; then
      program=$com label="this build"
    else
      program=$before_com label=$before_commit
    fi
    if [ -z "$program" ]; then
      row "$where: first page, $label" "not run" "(commit $before_commit not found or not built)"
    elif out=$("$root/bench/help_page_ticks.sh" $on "$program" "$page_runs" 2> /dev/null); then
      row "$where: first page, $label" "$(page_ms "$out")" \
        "$(page_ticks "$out") ticks: $page_runs pages, $page_runs empty .COM ($(wc -c < "$program") B)"
    else
      row "$where: first page, $label" "failed"
    fi
  done
done
