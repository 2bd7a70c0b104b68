#!/bin/sh
# BIOS ticks (18.2 a second) that batches of runs take on FreeDOS 1.3 in QEMU,
# with the guest's clock counting its instructions, so that the count is the
# same on every host.
#
#   freedos_ticks.sh ZEMBRIX.COM ENV_BYTES [RUNS]     (RUNS default 100)
#
# One boot with the shell's environment of ENV_BYTES (FreeCOM's /E:), then
# RUNS runs each of an empty .COM, of a full variable-mode ZEMBRIX and of
# ZEMBRIX +E. Prints "empty N", "variables N" and "errorlevel N", the ticks
# of each batch. Environment: ZEMBRIX_FREEDOS_IMAGES, the folder of the boot
# floppies (default: ../shared/freedos beside the project).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
com=$1
env_bytes=$2
runs=${3:-100}
images=${ZEMBRIX_FREEDOS_IMAGES:-$root/../shared/freedos}
[ -f "$images/fd13.img.gz" ] || { echo "freedos_ticks.sh: no $images/fd13.img.gz" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-ticks.XXXXXX")
trap 'rm -rf "$work"' EXIT

. "$root/bench/dos_programs.sh"
dos_programs "$work"

repeat_line "$runs" EMPTY > "$work/EMPTY.BAT"
repeat_line "$runs" 'ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV' > "$work/VARS.BAT"
repeat_line "$runs" 'ZEMBRIX +E' > "$work/ELEVEL.BAT"
printf '%s\n' '@ECHO OFF' 'TICKS > T0.TXT' 'CALL EMPTY.BAT' 'TICKS > T1.TXT' 'CALL VARS.BAT' \
  'TICKS > T2.TXT' 'CALL ELEVEL.BAT' 'TICKS > T3.TXT' 'SET > ENV.TXT' > "$work/run.bat"

"$root/tests/freedos/run_freedos.sh" --image "$images/fd13.img.gz" --poweroff "$work/POWEROFF.COM" \
  --batch "$work/run.bat" --out "$work/out" --program "$com" --env-size "$env_bytes" \
  --file "$work/TICKS.COM" --file "$work/EMPTY.COM" --file "$work/EMPTY.BAT" \
  --file "$work/VARS.BAT" --file "$work/ELEVEL.BAT" --timeout 600 --instruction-clock > /dev/null
grep -q '^VIDEO=' "$work/out/ENV.TXT" || { echo "freedos_ticks.sh: the runs set no VIDEO" >&2; exit 1; }
tick() { tr -d '\r' < "$work/out/T$1.TXT"; }
echo "empty $(($(tick 1) - $(tick 0)))"
echo "variables $(($(tick 2) - $(tick 1)))"
echo "errorlevel $(($(tick 3) - $(tick 2)))"
