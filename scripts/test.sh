#!/bin/sh
# Every test: unit, simulated machines, fuzzing (briefly), terminal, DOSBox end to
# end, then the host suite again under AddressSanitizer and UBSan, then lint.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

cmake -S . -B build >/dev/null
cmake --build build -j "$jobs"
run_ctest() {
  log=$1
  shift
  status=0
  ctest "$@" -j "$jobs" --output-on-failure --timeout 300 > "$log" 2>&1 || status=$?
  cat "$log"
  return $status
}

run_ctest "$logs/main.txt" --test-dir build

# The fuzz targets carry their own sanitizers already.
cmake -S . -B build-asan -DZEMBRIX_SANITIZE=ON -DZEMBRIX_DOS=OFF -DZEMBRIX_FUZZ=OFF >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest "$logs/asan.txt" --test-dir build-asan -LE dosbox

scripts/lint.sh

passed=0
for log in "$logs"/main.txt "$logs"/asan.txt; do
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")
  passed=$((passed + total))
done
echo "all: $passed passed, 0 failed"
