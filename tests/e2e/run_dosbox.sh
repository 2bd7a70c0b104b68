#!/bin/sh
# Runs a batch file in DOSBox with ZEMBRIX on drive C: and copies back what
# the batch wrote there.
#
#   run_dosbox.sh --machine TYPE --com PATH --batch FILE.BAT --out DIR [--file PATH]...
#
# The program and each extra file keep their names on C:; the batch becomes
# T.BAT. Batch files (T.BAT and any extra *.BAT) get CR LF line ends. Files
# the batch created or changed on C: are copied into DIR.
#
# DOSBox's exit status means nothing (it is 0 even when the emulated machine
# dies), so the batch gets one more line that writes a sentinel file; a run
# without it fails. Works headless, as root, with HOME unset, and in parallel:
# every run has its own temporary C: folder, HOME and configuration.
#
# Environment: ZEMBRIX_DOSBOX_TIMEOUT (seconds, default 60),
# ZEMBRIX_DOSBOX_CYCLES (default max), ZEMBRIX_DOSBOX_KEEP=1 keeps the
# temporary folder for a look afterwards.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  echo "usage: $0 --machine TYPE --com PATH --batch FILE.BAT --out DIR [--file PATH]..." >&2
  exit 2
}

fail() {
  echo "run_dosbox.sh: $*" >&2
  exit 1
}

machine= com= batch= out= file=
take_options "machine com batch out file+" "$@"
[ -n "$machine" ] && [ -n "$com" ] && [ -n "$batch" ] && [ -n "$out" ] || usage

# DOSBox falls back to its default machine on a name it does not know, which
# would pass a test for the wrong machine.
case $machine in
  hercules | cga | tandy | pcjr | ega | vgaonly | svga_s3 | svga_et3000 | svga_et4000 | \
    svga_paradise | vesa_nolfb | vesa_oldvbe) ;;
  *) fail "unknown machine type '$machine'" ;;
esac
[ -f "$com" ] || fail "no such program: $com"
[ -f "$batch" ] || fail "no such batch file: $batch"
command -v dosbox > /dev/null || fail "dosbox is not installed"

make_scratch dosbox ZEMBRIX_DOSBOX_KEEP
drive=$work/c
mkdir "$drive" "$work/home" "$work/captures" "$work/inputs"

# Inputs go to C: (batch files with CR LF line ends) and to a reference copy,
# so that only files the batch created or changed are copied back.
put() {
  name=$(basename "$1")
  case $name in
    *.[Bb][Aa][Tt]) crlf < "$1" > "$drive/$name" ;;
    *) cp "$1" "$drive/$name" ;;
  esac
  cp "$drive/$name" "$work/inputs/$name"
}
put "$com"
set -f
old_ifs=$IFS
IFS=$newline
for extra in $file; do
  [ -f "$extra" ] || fail "no such file: $extra"
  put "$extra"
done
IFS=$old_ifs
set +f

sentinel=ZZDONE.TXT
batch_then "$batch" "ECHO done> C:\\$sentinel" > "$drive/T.BAT"

conf=$work/dosbox.conf
cat > "$conf" << EOF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=$machine
captures=$work/captures
[cpu]
core=auto
cycles=${ZEMBRIX_DOSBOX_CYCLES:-max}
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[speaker]
pcspeaker=false
[dos]
keyboardlayout=none
[autoexec]
mount c "$drive"
c:
CALL T.BAT
exit
EOF

log=$work/dosbox.log
status=0
HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -k 5 "${ZEMBRIX_DOSBOX_TIMEOUT:-60}" \
  dosbox -conf "$conf" -noconsole -exit > "$log" 2>&1 < /dev/null || status=$?

copy_changed "$drive" "$out" "$work/inputs" T.BAT "$sentinel"

if [ ! -f "$drive/$sentinel" ]; then
  [ "$status" = 124 ] && why="DOSBox was stopped after ${ZEMBRIX_DOSBOX_TIMEOUT:-60}s" ||
    why="DOSBox ended (status $status)"
  echo "run_dosbox.sh: the batch $batch did not finish on machine=$machine: $why" \
    "before its last line ran. DOSBox said:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
exit 0
