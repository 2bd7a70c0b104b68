#!/bin/sh
# BIOS ticks (18.2 a second) that batches of runs take on FreeDOS 1.3 in QEMU,
# with the instruction counter as the clock, so that the count is the same on
# every host: about the speed of a 16 MHz 386.
#
#   freedos_ticks.sh ZEMBRIX.COM ENV_BYTES [RUNS]     (RUNS default 100)
#
# One boot with the shell's environment set to ENV_BYTES (FreeCOM's /E:),
# then RUNS runs each of an empty .COM, of a full variable-mode ZEMBRIX and
# of ZEMBRIX +E. Prints "empty N", "variables N" and "errorlevel N": the
# ticks of each batch.
# Environment: ZEMBRIX_FREEDOS_DIR, the folder of the boot floppies
# (default: ../shared/freedos beside the project).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
com=$1
env_bytes=$2
runs=${3:-100}
images=${ZEMBRIX_FREEDOS_DIR:-$root/../shared/freedos}
for tool in qemu-system-i386 mcopy as ld; do
  command -v $tool > /dev/null || { echo "freedos_ticks.sh: $tool missing" >&2; exit 2; }
done
[ -f "$images/fd13.img.gz" ] || { echo "freedos_ticks.sh: no $images/fd13.img.gz" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-freedos.XXXXXX")
trap 'rm -rf "$work"' EXIT

tool() {
  as --32 -o "$work/$1.o" "$root/bench/freedos/$1.s"
  ld -m elf_i386 -Ttext=0x100 -e start --oformat=binary -o "$work/$2" "$work/$1.o"
}
tool ticks TICKS.COM
tool qemu_exit QEXIT.COM
printf '\270\000\114\315\041' > "$work/EMPTY.COM"   # mov ax,4C00h / int 21h
cp "$com" "$work/ZEMBRIX.COM"

dos_text() { sed 's/$/\r/' > "$work/$1"; }
repeat() {
  i=0
  while [ $i -lt "$runs" ]; do
    echo "$1"
    i=$((i + 1))
  done
}
printf '%s\n' 'SWITCHES=/N /F' FILES=20 BUFFERS=20 LASTDRIVE=Z \
  "SHELL=A:\\COMMAND.COM A:\\ /E:$env_bytes /P" | dos_text CONFIG.SYS
cp "$work/CONFIG.SYS" "$work/FDCONFIG.SYS"
repeat EMPTY | dos_text EMPTY.BAT
repeat 'ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV' | dos_text VARS.BAT
repeat 'ZEMBRIX +E' | dos_text ELEVEL.BAT
printf '%s\n' '@ECHO OFF' 'TICKS > T0.TXT' 'CALL EMPTY.BAT' 'TICKS > T1.TXT' 'CALL VARS.BAT' \
  'TICKS > T2.TXT' 'CALL ELEVEL.BAT' 'TICKS > T3.TXT' 'SET > ENV.TXT' QEXIT | dos_text AUTOEXEC.BAT

image=$work/fd.img
gzip -dc "$images/fd13.img.gz" > "$image"
for file in CONFIG.SYS FDCONFIG.SYS AUTOEXEC.BAT EMPTY.BAT VARS.BAT ELEVEL.BAT TICKS.COM \
  QEXIT.COM EMPTY.COM ZEMBRIX.COM; do
  mcopy -o -i "$image" "$work/$file" ::/
done

status=0
timeout 600 qemu-system-i386 -display none -vga std -m 16 -no-reboot \
  -drive file="$image",if=floppy,format=raw -boot a \
  -device isa-debug-exit,iobase=0xf4,iosize=0x04 \
  -icount shift=8,sleep=off -rtc clock=vm > "$work/qemu.log" 2>&1 || status=$?
[ "$status" = 1 ] || { echo "freedos_ticks.sh: QEMU ended with status $status" >&2; exit 1; }

for n in 0 1 2 3; do
  mcopy -n -i "$image" "::/T$n.TXT" "$work/T$n.TXT"
done
mcopy -n -i "$image" ::/ENV.TXT "$work/ENV.TXT"
grep -q '^VIDEO=' "$work/ENV.TXT" || { echo "freedos_ticks.sh: the runs set no VIDEO" >&2; exit 1; }
tick() { tr -d '\r' < "$work/T$1.TXT"; }
echo "empty $(($(tick 1) - $(tick 0)))"
echo "variables $(($(tick 2) - $(tick 1)))"
echo "errorlevel $(($(tick 3) - $(tick 2)))"
