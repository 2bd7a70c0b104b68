#!/bin/sh
# Every test, tier by tier, each a CMake preset (CMakePresets.json): the main
# build (unit, simulated machines, fuzzing briefly, terminal, DOSBox end to
# end, install and package), the real ZEMBRIX.COM on the CPU emulator,
# FreeDOS under QEMU, a Release g++ build and a clang build (host side), the
# host suite under AddressSanitizer and UBSan, then lint. One summary line per
# tier, counted from CTest's JUnit results; the details go to the log it
# names. The last line is "N passed, N failed".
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
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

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

# build TIER: configures and builds the tier's presets, or reports a failure.
build() {
  if cmake --preset "$1" >> "$log" 2>&1 && cmake --build --preset "$1" -j "$jobs" >> "$log" 2>&1; then
    return 0
  fi
  report "$1" 0 1 build
  return 1
}

# counts JUNIT-FILE: "passed failed skipped" of CTest's results. A test CTest
# could not start (no executable, a failed fixture) is a failure, as CTest
# counts it; a skipped one is one whose skip was asked for (SKIP_...).
counts() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET

passed = failed = skipped = 0
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    status = case.get("status")
    if status == "run":
        passed += 1
    elif status == "fail":
        failed += 1
    elif status == "notrun":
        skip = case.find("skipped")
        if skip is not None and skip.get("message", "").startswith("SKIP_"):
            skipped += 1
        else:
            failed += 1
print(passed, failed, skipped)
PY
}

# run_ctest TIER [WHAT]: the tier's test preset; WHAT names what it counts.
run_ctest() {
  junit=$results/$1.xml
  ctest --preset "$1" -j "$jobs" --output-junit "$junit" >> "$log" 2>&1 || true
  if [ ! -f "$junit" ]; then
    report "$1" 0 1 "${2:-tests}"  # CTest could not run at all
    return
  fi
  # shellcheck disable=SC2046
  set -- "$1" "${2:-tests}" $(counts "$junit")
  report "$1" "$3" "$4" "$2" "$5"
}

# tier_lines TIER PREFIX: the lines of the tier's verbose output that begin
# with PREFIX, once each, for the screen.
tier_lines() {
  sed -n "/^===== $1 =====\$/,\$ s/^[0-9]*: \($2.*\)\$/    \1/p" "$log" | sort -u
}

begin main
if build main; then
  run_ctest main
fi

# The real ZEMBRIX.COM under the CPU emulator, against the built-in core.
# Verbose, so that the line a missing emulator gives reaches the screen.
begin com
run_ctest com
tier_lines com "ZEMBRIX.COM tier"

# Verbose, so that the one line a test prints when images are missing reaches
# the log, and from there the screen: ctest shows no skipped test's output.
begin freedos
run_ctest freedos
tier_lines freedos "FreeDOS tier"

begin release-gcc
if build release-gcc; then
  run_ctest release-gcc
fi

# ZEMBRIX.COM comes from the clang build's own g++ build here; the package
# test checks it, and DOSBox and FreeDOS have run the same bytes above. The
# fuzz targets are built in this project itself with clang; the main tier ran them.
begin clang
if build clang; then
  run_ctest clang
fi

# The fuzz targets carry their own sanitizers already. g++ warns falsely
# (maybe-uninitialized in <regex>) under -fsanitize, and the builds above
# already hold the code to its warnings. Unoptimised: the instrumentation and
# the tests are the same, and the build takes a third of the time.
begin sanitizers
if build sanitizers; then
  run_ctest sanitizers
fi

begin lint
if build lint; then
  run_ctest lint check
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
