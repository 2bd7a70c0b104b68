#!/bin/sh
# BIOS ticks (18.2 a second) of RUNS runs of the help on the screen up to its
# first pause, each answered there by Esc, above RUNS runs of an empty .COM,
# in one boot of a DOS machine:
#
#   help_page_ticks.sh freedos ZEMBRIX.COM [RUNS]     (RUNS default 50)
#   help_page_ticks.sh dosbox ZEMBRIX.COM [RUNS]
#
# freedos: FreeDOS 1.3 in QEMU, the guest's clock counting its instructions
# (about a 16 MHz 386: the same count on every host). dosbox: DOSBox svga_s3
# at ZEMBRIX_DOSBOX_CYCLES (default 3000 here). A run is "ZEMBRIX" alone, as a
# user asks for the help; KEYSCRPT, made resident before the clock is read,
# gives each run its Esc when the pager waits at the first page's end, as a
# user would press it there (the pager's peeks still see the empty keyboard).
# Prints "empty N" and "help N", the ticks of each batch. Environment:
# ZEMBRIX_FREEDOS_IMAGES, the folder of the boot floppies (default:
# ../shared/freedos beside the project).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
on=$1
com=$2
runs=${3:-50}
case $on in
  freedos | dosbox) ;;
  *) echo "usage: $0 freedos|dosbox ZEMBRIX.COM [RUNS]" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-helpticks.XXXXXX")
[ -n "${BENCH_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

. "$root/bench/dos_programs.sh"
dos_programs "$work"

repeat_line "$runs" EMPTY > "$work/EMPTIES.BAT"
repeat_line "$runs" ZEMBRIX > "$work/PAGES.BAT"
{
  echo '@ECHO OFF'
  # A command tail holds 20 keys; each resident copy passes the reads on to
  # the one before once its own keys are used.
  left=$runs
  while [ "$left" -gt 0 ]; do
    line=KEYSCRPT
    n=0
    while [ $n -lt 20 ] && [ "$left" -gt 0 ]; do
      line="$line 011B"
      n=$((n + 1))
      left=$((left - 1))
    done
    echo "$line"
  done
  echo 'TICKS > T0.TXT'
  echo 'CALL EMPTIES.BAT'
  echo 'TICKS > T1.TXT'
  echo 'CALL PAGES.BAT'
  echo 'TICKS > T2.TXT'
} > "$work/run.bat"

files="--file $work/TICKS.COM --file $work/EMPTY.COM --file $work/KEYSCRPT.COM"
files="$files --file $work/EMPTIES.BAT --file $work/PAGES.BAT"
if [ "$on" = freedos ]; then
  images=${ZEMBRIX_FREEDOS_IMAGES:-$root/../shared/freedos}
  [ -f "$images/fd13.img.gz" ] || { echo "help_page_ticks.sh: no $images/fd13.img.gz" >&2; exit 2; }
  # shellcheck disable=SC2086  # the file options
  "$root/tests/freedos/run_freedos.sh" --image "$images/fd13.img.gz" --poweroff "$work/POWEROFF.COM" \
    --batch "$work/run.bat" --out "$work/out" --program "$com" $files --timeout 900 \
    --instruction-clock > /dev/null
else
  # shellcheck disable=SC2086  # the file options
  ZEMBRIX_DOSBOX_CYCLES=${ZEMBRIX_DOSBOX_CYCLES:-3000} ZEMBRIX_DOSBOX_TIMEOUT=900 \
    "$root/tests/e2e/run_dosbox.sh" --machine svga_s3 --com "$com" --batch "$work/run.bat" \
    --out "$work/out" $files > /dev/null
fi
tick() { tr -d '\r' < "$work/out/T$1.TXT"; }
echo "empty $(($(tick 1) - $(tick 0)))"
echo "help $(($(tick 2) - $(tick 1)))"
