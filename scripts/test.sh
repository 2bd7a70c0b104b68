#!/bin/sh
# Every test, tier by tier: the main build (unit, simulated machines, fuzzing
# briefly, terminal, DOSBox end to end, install and package), FreeDOS under
# QEMU, a Release g++ build and a clang build (host side), the host suite
# under AddressSanitizer and UBSan, then lint. One summary line per tier; the
# details go to the log it names. The last line is "N passed, N failed".
set -eu
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
mkdir -p build
log=${TEST_LOG:-build/test.log}
: > "$log"
echo "details: $log"

if ! scripts/install-deps.sh >> "$log" 2>&1; then
  tail -n 5 "$log"
  echo "0 passed, 1 failed"
  exit 1
fi

passed=0
failed=0
started=0

note() {
  printf '\n===== %s =====\n' "$1" >> "$log"
}

begin() {
  note "$1"
  started=$(date +%s)
  printf '  %-12s running since %s\n' "$1" "$(date +%H:%M:%S)"
}

# report TIER PASSED FAILED WHAT [SKIPPED]: skipped ones count as neither.
report() {
  seconds=$(($(date +%s) - started))
  passed=$((passed + $2))
  failed=$((failed + $3))
  verdict=ok
  [ "$3" -eq 0 ] || verdict=FAILED
  [ "${5:-0}" -eq 0 ] || verdict="$verdict, ${5} skipped"
  printf '  %-12s %5d %-7s %3d failed %5d s  %s\n' "$1" "$(($2 + $3 + ${5:-0}))" "$4" "$3" \
    "$seconds" "$verdict"
}

# build TIER DIR CMAKE-ARGUMENTS...: configures and builds, or reports a failure.
build() {
  tier=$1
  dir=$2
  shift 2
  if cmake -S . -B "$dir" -DZEMBRIX_WERROR=ON "$@" >> "$log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" >> "$log" 2>&1; then
    return 0
  fi
  report "$tier" 0 1 build
  return 1
}

# run_ctest TIER DIR CTEST-ARGUMENTS...
run_ctest() {
  tier=$1
  dir=$2
  shift 2
  out=$(mktemp)
  ctest --test-dir "$dir" "$@" -j "$jobs" --output-on-failure --timeout 300 > "$out" 2>&1 || true
  cat "$out" >> "$log"
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$out")
  bad=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$out")
  skipped=$(grep -c '(Skipped)$' "$out" || true)
  if [ -z "$total" ]; then
    # No summary line: ctest found no tests, or could not run at all.
    total=1
    bad=1
    if grep -q "No tests were found" "$out"; then
      total=0
      bad=0
    fi
  fi
  rm -f "$out"
  report "$tier" $((total - bad - skipped)) "$bad" tests "$skipped"
}

begin main
if build main build -DZEMBRIX_FUZZ=ON; then
  run_ctest main build -LE 'freedos|com'
fi

# The real ZEMBRIX.COM under the CPU emulator, against the built-in core.
# Verbose, so that the line a missing emulator gives reaches the screen.
begin com
run_ctest com build -L com -V
sed -n '/^===== com =====$/,$ s/^[0-9]*: \(ZEMBRIX.COM tier.*\)$/    \1/p' "$log" | sort -u

# Verbose, so that the one line a test prints when images are missing reaches
# the log, and from there the screen: ctest shows no skipped test's output.
begin freedos
run_ctest freedos build -L freedos -V
sed -n '/^===== freedos =====$/,$ s/^[0-9]*: \(FreeDOS tier.*\)$/    \1/p' "$log" | sort -u

begin release-gcc
if build release-gcc build-release -DCMAKE_BUILD_TYPE=Release -DZEMBRIX_DOS=OFF; then
  run_ctest release-gcc build-release
fi

# ZEMBRIX.COM comes from the clang build's own g++ build here; the package
# test checks it, and DOSBox and FreeDOS have run the same bytes above. The
# fuzz targets are built in this project itself with clang; the main tier ran them.
begin clang
if build clang build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZEMBRIX_FUZZ=ON; then
  run_ctest clang build-clang -LE '^(dosbox|freedos|fuzz|com)$'
fi

# The fuzz targets carry their own sanitizers already. g++ warns falsely
# (maybe-uninitialized in <regex>) under -fsanitize, and the builds above
# already hold the code to its warnings. Unoptimised: the instrumentation and
# the tests are the same, and the build takes a third of the time.
begin sanitizers
if build sanitizers build-asan -DZEMBRIX_SANITIZE=ON -DZEMBRIX_DOS=OFF -DZEMBRIX_WERROR=OFF \
  -DCMAKE_BUILD_TYPE=Debug; then
  run_ctest sanitizers build-asan
fi

begin lint
if scripts/lint.sh >> "$log" 2>&1; then
  report lint 1 0 check
else
  report lint 0 1 check
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
