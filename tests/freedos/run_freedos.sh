#!/bin/sh
# Boots a FreeDOS floppy headless in QEMU, runs a batch file as AUTOEXEC.BAT and
# copies back what the batch wrote.
#
#   run_freedos.sh --image IMG.gz --poweroff POWEROFF.COM --batch FILE.BAT --out DIR
#                  [--package ZIP] [--program PATH]... [--file PATH]... [--env-size BYTES]
#                  [--config LINE]... [--full-disk-b] [--timeout SECONDS]
#                  [--instruction-clock] [--shell COMMAND.COM] [--shell-high]
#                  [--memory jemmex|jemm386 [--memory-dir DIR]] [--svardos DIR]
#
# Every run unpacks its own copy of the image, so runs go in parallel and the
# image itself is never changed. --program names what is installed (today
# ZEMBRIX.COM) and --file each helper; both go to A:\ under their own names,
# batch files with CR LF line ends. --package unzips a FreeDOS package onto
# A:\ as a user installs it (its BIN, DOC and APPINFO folders). The shell is FreeCOM, permanent, with an
# environment of --env-size bytes (default 1024); each --config line is added
# to FDCONFIG.SYS and CONFIG.SYS (kernel 2042 and later read the first, 2040
# the second). --full-disk-b adds a second floppy B: filled to its last byte.
#
# --shell puts another permanent shell in FreeCOM's place as A:\COMMAND.COM,
# started as SvarCOM wants it, without FreeCOM's folder to reload from;
# FreeCOM stays as A:\FREECOM.COM. --shell-high
# loads the shell into upper memory with SHELLHIGH=, as an installed FreeDOS
# does. --memory boots as an installed FreeDOS 1.2 or 1.3 does: DOS=HIGH,
# DOS=UMB, DOSDATA=UMB and JEMMEX without expanded memory, or HIMEMX and
# JEMM386 with an EMS page frame; their files come from --memory-dir (by
# default the folder memory/ beside the image).
#
# --svardos lays out what an installed SvarDOS has in %DOSDIR%, here
# A:\SVARDOS: PKG.EXE and PKG.LNG from DIR, an APPINFO folder for the
# packages' records, and DIR's PKG.CFG.SVARDOS as PKG.CFG, its drive C: made
# A:. The batch sets DOSDIR itself, as SvarDOS's AUTOEXEC.BAT does.
#
# The batch ends with a sentinel file and POWEROFF, which flushes DOS's buffers
# and stops QEMU through its isa-debug-exit port; a run without the sentinel,
# or one stopped by the host-side timeout, fails. Files on A: that the batch
# created or changed are copied into DIR, those on B: into DIR/B.
#
# --instruction-clock makes the guest's clock count its instructions (about a
# 16 MHz 386), so that BIOS ticks measured inside are the same on every host.
# The host-side timeout is --timeout or ZEMBRIX_FREEDOS_TIMEOUT seconds
# (default 30); the screen is then kept as DIR/screen.ppm.
# Environment:
# ZEMBRIX_FREEDOS_KEEP=1 keeps the temporary folder for a look afterwards.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  echo "usage: $0 --image IMG.gz --poweroff POWEROFF.COM --batch FILE.BAT --out DIR" \
    "[--package ZIP] [--program PATH]... [--file PATH]... [--env-size BYTES] [--config LINE]..." \
    "[--full-disk-b]" \
    "[--timeout SECONDS] [--instruction-clock] [--shell COMMAND.COM] [--shell-high]" \
    "[--memory jemmex|jemm386 [--memory-dir DIR]] [--svardos DIR]" >&2
  exit 2
}

fail() {
  echo "run_freedos.sh: $*" >&2
  exit 1
}

image= poweroff= batch= out= program= file= config= env_size=1024 full_disk_b=0 package=
instruction_clock=0 timeout=${ZEMBRIX_FREEDOS_TIMEOUT:-30} shell= shell_high=0 memory= memory_dir=
svardos=
take_options "image poweroff batch out program+ file+ package env-size timeout config+ \
  full-disk-b! instruction-clock! shell shell-high! memory memory-dir svardos" "$@"
[ -n "$image" ] && [ -n "$poweroff" ] && [ -n "$batch" ] && [ -n "$out" ] || usage
[ -f "$image" ] || fail "no such image: $image"
[ -f "$batch" ] || fail "no such batch file: $batch"
case $env_size in '' | *[!0-9]*) fail "--env-size wants a number of bytes, not '$env_size'" ;; esac
[ -z "$package" ] || [ -f "$package" ] || fail "no such package: $package"
[ -z "$shell" ] || [ -f "$shell" ] || fail "no such shell: $shell"
for name in PKG.EXE PKG.LNG PKG.CFG.SVARDOS; do
  [ -z "$svardos" ] || [ -f "$svardos/$name" ] || fail "no $name in $svardos (--svardos)"
done
: "${memory_dir:=$(dirname "$image")/memory}"
case $memory in
  '') managers= ;;
  jemmex) managers=JEMMEX.EXE ;;
  jemm386) managers="HIMEMX.EXE JEMM386.EXE" ;;
  *) fail "--memory wants jemmex or jemm386, not '$memory'" ;;
esac
for manager in $managers; do
  [ -f "$memory_dir/$manager" ] || fail "no $manager in $memory_dir (--memory-dir)"
  file="$file$memory_dir/$manager$newline"
done
for tool in qemu-system-i386 mcopy mformat gzip unzip; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done

make_scratch freedos ZEMBRIX_FREEDOS_KEEP
disk=$work/a.img
mkdir "$work/inputs" "$work/back"
gzip -dc "$image" > "$disk"

# Inputs go to A: and to a reference copy, so that only files the batch
# created or changed are copied back.
put() {
  name=$(basename "$1")
  case $name in
    *.[Bb][Aa][Tt]) crlf < "$1" > "$work/inputs/$name" ;;
    *) cp "$1" "$work/inputs/$name" ;;
  esac
  mcopy -o -i "$disk" "$work/inputs/$name" "::/$name"
}

{
  echo "SWITCHES=/N /F"
  echo "FILES=20"
  echo "BUFFERS=20"
  echo "LASTDRIVE=Z"
  if [ -n "$memory" ]; then
    echo "DOS=HIGH"
    echo "DOS=UMB"
    echo "DOSDATA=UMB"
  fi
  # The lines of FreeDOS's own FDCONFIG.SYS, menus 1 and 2.
  case $memory in
    jemmex) echo "DEVICE=A:\\JEMMEX.EXE NOEMS X=TEST I=TEST NOVME NOINVLPG" ;;
    jemm386)
      echo "DEVICE=A:\\HIMEMX.EXE"
      echo "DEVICE=A:\\JEMM386.EXE X=TEST I=TEST I=B000-B7FF NOVME NOINVLPG"
      ;;
  esac
  printf '%s' "$config"
  # FreeCOM takes the folder it reloads itself from; SvarCOM takes none and
  # says "Invalid parameter" to one.
  search='A:\\ '
  [ -z "$shell" ] || search=
  if [ "$shell_high" = 1 ]; then
    echo "SHELLHIGH=A:\\COMMAND.COM $search/E:$env_size /P=A:\\AUTOEXEC.BAT"
  else
    echo "SHELL=A:\\COMMAND.COM $search/E:$env_size /P"
  fi
} | crlf > "$work/inputs/CONFIG.SYS"
cp "$work/inputs/CONFIG.SYS" "$work/inputs/FDCONFIG.SYS"

sentinel=ZZDONE.TXT
batch_then "$batch" "ECHO done> A:\\$sentinel" POWEROFF > "$work/inputs/AUTOEXEC.BAT"

set -f
old_ifs=$IFS
IFS=$newline
for extra in $program $file "$poweroff"; do
  [ -f "$extra" ] || fail "no such file: $extra"
  put "$extra"
done
IFS=$old_ifs
set +f
if [ -n "$package" ]; then
  # Unpacked among the inputs too, so that its files are not copied back.
  unzip -q "$package" -d "$work/inputs"
  for folder in $(unzip -Z1 "$package" | cut -d/ -f1 | sort -u); do
    mcopy -s -o -i "$disk" "$work/inputs/$folder" ::/
  done
fi
if [ -n "$svardos" ]; then
  mkdir -p "$work/inputs/SVARDOS/APPINFO"
  cp "$svardos/PKG.EXE" "$svardos/PKG.LNG" "$work/inputs/SVARDOS/"
  sed 's/C:\\/A:\\/g; s/^BOOTDRIVE C/BOOTDRIVE A/' "$svardos/PKG.CFG.SVARDOS" | crlf \
    > "$work/inputs/SVARDOS/PKG.CFG"
  mcopy -s -o -i "$disk" "$work/inputs/SVARDOS" ::/
fi
if [ -n "$shell" ]; then
  # FreeCOM stays on the disk as A:\FREECOM.COM, for a nested FreeCOM /C.
  mcopy -n -i "$disk" ::/COMMAND.COM "$work/inputs/FREECOM.COM"
  mcopy -o -i "$disk" "$work/inputs/FREECOM.COM" ::/FREECOM.COM
  cp "$shell" "$work/inputs/COMMAND.COM"
  mcopy -o -i "$disk" "$work/inputs/COMMAND.COM" ::/COMMAND.COM
fi
for name in CONFIG.SYS FDCONFIG.SYS AUTOEXEC.BAT; do
  mcopy -o -i "$disk" "$work/inputs/$name" "::/$name"
done

second=
if [ "$full_disk_b" = 1 ]; then
  mformat -C -f 1440 -i "$work/b.img" ::
  free=$(mdir -i "$work/b.img" ::/ | awk '/bytes free/ { n = ""; for (i = 1; i < NF - 1; i++) n = n $i; print n }')
  truncate -s "$free" "$work/FILL.BIN"
  mcopy -i "$work/b.img" "$work/FILL.BIN" ::/FILL.BIN
  rm "$work/FILL.BIN"
  second="-drive file=$work/b.img,if=floppy,index=1,format=raw"
fi

clock=
if [ "$instruction_clock" = 1 ]; then
  clock="-icount shift=8,sleep=off -rtc clock=vm"
fi
log=$work/qemu.log
monitor=$work/monitor.sock
# shellcheck disable=SC2086  # $second and $clock are empty or sets of options
qemu-system-i386 -display none -vga std -m 16 -net none $clock \
  -drive "file=$disk,if=floppy,index=0,format=raw" $second -boot a -no-reboot \
  -device isa-debug-exit,iobase=0xf4,iosize=0x04 -monitor "unix:$monitor,server,nowait" \
  > "$log" 2>&1 < /dev/null &
qemu=$!
# A batch that waits for a key never ends: after the timeout the screen is
# kept as DIR/screen.ppm for a look, and QEMU is stopped.
(
  sleep "$timeout" &
  echo $! > "$work/sleep.pid"
  wait $! 2> /dev/null || exit 0
  : > "$work/timed-out"
  if command -v socat > /dev/null; then
    echo "screendump $work/screen.ppm" | socat - "UNIX-CONNECT:$monitor" > /dev/null 2>&1
    sleep 1
  fi
  kill "$qemu" 2> /dev/null
) &
watchdog=$!
status=0
wait "$qemu" || status=$?
if [ ! -f "$work/timed-out" ]; then
  while [ ! -s "$work/sleep.pid" ]; do sleep 0.1; done
  kill "$(cat "$work/sleep.pid")" 2> /dev/null || :
fi
wait "$watchdog" 2> /dev/null || :

mcopy -s -n -i "$disk" '::/*' "$work/back/"
copy_changed "$work/back" "$out" "$work/inputs" KERNEL.SYS COMMAND.COM "$sentinel"
[ ! -f "$work/screen.ppm" ] || cp "$work/screen.ppm" "$out/screen.ppm"
if [ "$full_disk_b" = 1 ]; then
  mkdir "$work/back-b"
  mcopy -s -n -i "$work/b.img" '::/*' "$work/back-b/"
  rm -f "$work/back-b/FILL.BIN"
  copy_changed "$work/back-b" "$out/B" "$work/inputs" KERNEL.SYS COMMAND.COM "$sentinel"
fi

# POWEROFF writes 0 to the port; QEMU then exits with 0 * 2 + 1.
if [ ! -f "$work/back/$sentinel" ] || [ "$status" != 1 ]; then
  if [ -f "$work/timed-out" ]; then
    why="QEMU was stopped after ${timeout}s (its screen: $out/screen.ppm)"
  elif [ "$status" = 1 ]; then
    why="the machine was switched off"
  else
    why="QEMU ended with status $status"
  fi
  echo "run_freedos.sh: the batch $batch did not finish on $(basename "$image"): $why" \
    "before its last line ran. QEMU said:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
exit 0
