#!/bin/sh
# Runs the real-binary target (the real ZEMBRIX.COM against the built-in core)
# on N workers for a number of runs or minutes, and prints the runs, the runs
# a second, the coverage of the corpus at the end and the findings.
#
#   run_differential.sh [--build DIR] [--workers N] (--runs N | --minutes M)
#                       [--corpus DIR] [--artifacts DIR]
#
# --build     the build folder (default: build beside this script's project)
# --workers   processes side by side (default 8), sharing one corpus
# --runs      runs in all, split evenly between the workers
# --minutes   instead: each worker runs this long
# --corpus    the working corpus (default: a new temporary folder); the seeds
#             of tests/fuzz/corpus/com_binary are read as well
# --artifacts where the inputs of findings go (default: the corpus's parent)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
build=$project/build workers=8 runs= minutes= corpus= artifacts=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2 ;;
    --workers) workers=$2 ;;
    --runs) runs=$2 ;;
    --minutes) minutes=$2 ;;
    --corpus) corpus=$2 ;;
    --artifacts) artifacts=$2 ;;
    *) echo "usage: $0 [--build DIR] [--workers N] (--runs N | --minutes M) [--corpus DIR]" \
         "[--artifacts DIR]" >&2; exit 2 ;;
  esac
  shift 2
done
[ -n "$runs$minutes" ] || { echo "$0: give --runs or --minutes" >&2; exit 2; }
target=$build/tests/fuzz/clang/com_binary_fuzz
[ -x "$target" ] || target=$build/tests/fuzz/com_binary_fuzz
[ -x "$target" ] || { echo "$0: no com_binary_fuzz in $build (configure with -DZEMBRIX_FUZZ=ON)" >&2; exit 2; }
ZEMBRIX_COM=$build/ZEMBRIX.COM
export ZEMBRIX_COM
[ -f "$ZEMBRIX_COM" ] || { echo "$0: no $ZEMBRIX_COM" >&2; exit 2; }
[ -n "$corpus" ] || corpus=$(mktemp -d /tmp/com_binary.XXXXXX)/corpus
mkdir -p "$corpus"
[ -n "$artifacts" ] || artifacts=$(dirname "$corpus")/artifacts
mkdir -p "$artifacts"
logs=$(dirname "$corpus")/logs
mkdir -p "$logs"

limit=
if [ -n "$runs" ]; then
  limit="-runs=$(((runs + workers - 1) / workers))"
else
  limit="-max_total_time=$((minutes * 60))"
fi
# Whole tails and arenas from the start, as the CTest run has them.
options="-len_control=0 -max_len=400 -timeout=30 -print_final_stats=1 -dict=$here/option_words.dict"
seeds=$project/tests/fuzz/corpus/com_binary
echo "com_binary on $workers workers, $limit; corpus $corpus, logs $logs"
start=$(date +%s)
pids=
i=0
while [ "$i" -lt "$workers" ]; do
  # shellcheck disable=SC2086
  "$target" $options $limit -artifact_prefix="$artifacts/" -seed=$((i + 1)) "$corpus" "$seeds" \
    > "$logs/worker$i.log" 2>&1 &
  pids="$pids $!"
  i=$((i + 1))
done
for pid in $pids; do
  wait "$pid" || true
done
seconds=$(($(date +%s) - start))
[ "$seconds" -gt 0 ] || seconds=1

total=0
for log in "$logs"/worker*.log; do
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  total=$((total + ${done_runs:-0}))
done
# The coverage of everything the workers kept, as one replay sees it.
coverage=$("$target" $options -runs=0 "$corpus" 2>&1 | sed -n 's/.*INITED \(cov: [0-9]* ft: [0-9]*\).*/\1/p' | tail -n 1)
inputs=$(find "$corpus" -type f | wc -l)
findings=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
  -o -name 'leak-*' \) | wc -l)
echo "runs: $total in $seconds s: $((total / seconds)) runs/s, $((total / seconds / workers)) a worker"
echo "coverage: ${coverage:-unknown} (the $inputs inputs of the corpus, replayed)"
if [ "$findings" -eq 0 ]; then
  echo "findings: 0"
  exit 0
fi
echo "findings: $findings, in $artifacts (run the target with one as its only argument to replay it)"
grep -h -A3 '^property broken' "$logs"/worker*.log | head -n 40
exit 1
