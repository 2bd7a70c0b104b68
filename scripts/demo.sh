#!/bin/sh
# The main job: build both programs, run the demo batch file with ZEMBRIX.COM in
# DOSBox on the default machine, then the host program on the default profile.
# What the build prints goes to a log; on the screen, one line per step.
set -eu
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
mkdir -p "$build"
log=$build/demo.log
: > "$log"

# step TEXT COMMAND...: runs the command into the log, says how it went.
step() {
  printf '%s ... ' "$1"
  shift
  if "$@" >> "$log" 2>&1; then
    echo ok
    return 0
  fi
  echo "failed; the end of $log:"
  tail -n 20 "$log"
  exit 1
}

step "Debian packages" scripts/install-deps.sh
step "configure ($build)" cmake -S . -B "$build"
# SCRDUMP.COM, a small tool of the DOSBox tests, reads the demo's screen back.
step "build ZEMBRIX.COM and zembrix" cmake --build "$build" --parallel "${JOBS:-$(nproc)}" \
  --target zembrix_com zembrix zembrix_e2e_tools
echo "(build output: $log)"

machine=${DOSBOX_MACHINE:-svga_s3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# DOSBox's shell cannot redirect what a batch file echoes, so the screen is
# read back after the demo has run.
printf '@ECHO OFF\r\nCLS\r\nCALL DEMO.BAT\r\nSCRDUMP C:\\DEMO.TXT\r\n' > "$out/T.BAT"

echo
echo "== ZEMBRIX.COM in DOSBox, machine=$machine =="
tests/e2e/run_dosbox.sh --machine "$machine" --com "$build/ZEMBRIX.COM" \
  --file demo/DEMO.BAT --file "$build/tests/e2e/SCRDUMP.COM" --batch "$out/T.BAT" --out "$out/c"
# The screen's rows below the demo's last line are empty.
tr -d '\r' < "$out/c/DEMO.TXT" | awk 'NF { while (blank) { print ""; blank-- } print; next } { blank++ }'

echo
echo "== host program: zembrix --show-env VIDEO +SYS +CPU +VER +KBD +TENV +ENV =="
echo "   (machine ${ZEMBRIX_MACHINE:-dosbox-svga_s3}; the shell's variables afterwards)"
# Every line a step prints goes through the indentation, a refusal on a
# processor older than the 80386 too; the CR of DOS's line ends goes. A run
# that fails (a machine that is not there) fails the demo; +E's exit code is
# the errorlevel, whatever it is.
status=0
"$build/zembrix" --show-env VIDEO +SYS +CPU +VER +KBD +TENV +ENV > "$out/host" 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
  errorlevel=0
  "$build/zembrix" +E >> "$out/host" 2>&1 || errorlevel=$?
  echo "zembrix +E exits with $errorlevel" >> "$out/host"
fi
tr -d '\r' < "$out/host" | sed 's/^/  /'
if [ "$status" -ne 0 ]; then
  echo "the host program failed (exit status $status)" >&2
  exit 1
fi
