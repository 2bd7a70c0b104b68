#!/bin/sh
# ZEMBRIX.COM in DOSBox against the host program, for what the console does:
#
#   help_np      "ZEMBRIX NP > FILE" gives the same bytes on both.
#   pager_keys   keys answer the pauses (Space, Down, x, Esc), stdout to a
#                file: both write the same 71 lines; the bar is taken off
#                the screen and the text never reaches it.
#   ctrl_break   Ctrl-Break at the +P monitor prompt: the program ends with
#                "^C" on the screen and errorlevel 0 (130 on the host).
#   wrap_at_40   on a 40-column screen, +E's messages of 54 characters (a row
#                and 14 more) and of 80 (two whole rows), each followed by
#                DOS's own ECHO at the cursor ZEMBRIX left: the screen is the
#                layout written out below, row by row.
#
#   dosbox_test.sh CASE --host ZEMBRIX --com ZEMBRIX.COM --run RUN_DOSBOX
#                  --scrdump SCRDUMP.COM --level LEVEL.BAT --keys KEYSCRPT.COM
#                  --cga CGA_PROFILE
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  sed -n '2,18s/^# \{0,1\}//p' "$0" >&2
  exit 2
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ $# -ge 1 ] || usage
case=$1
shift
host= com= run= scrdump= level= keys= cga=
take_options "host com run scrdump level keys cga" "$@"

make_scratch console

# dos MACHINE LINE...: the lines as a batch file in DOSBox; its files land in $work/dos.
dos() {
  machine=$1
  shift
  printf '%s\r\n' "$@" > "$work/T.BAT"
  # shellcheck disable=SC2086  # the extra files' options
  sh "$run" --machine "$machine" --com "$com" --file "$scrdump" --file "$level" \
    --file "$keys" ${extra:-} --batch "$work/T.BAT" --out "$work/dos"
}

# on_host MACHINE KEYS ARGUMENT...: the host program with no terminal, the
# keys (a printf format) on its stdin; standard output to $work/host.txt.
on_host() {
  machine=$1 typed=$2
  shift 2
  # shellcheck disable=SC2059  # the keys are a format: \033 and the like
  printf "$typed" | run_host "$machine" "$work/host.txt" "$work/host.err" "" "$@" ||
    echo "$?" > "$work/host.status"
}

same() {
  cmp "$1" "$2" || fail "$3 differs between DOSBox and the host"
}

case $case in
  help_np)
    dos svga_s3 'ZEMBRIX NP > HELP.TXT'
    on_host dosbox-svga_s3 '' NP
    same "$work/dos/HELP.TXT" "$work/host.txt" "the help"
    ;;
  pager_keys)
    dos svga_s3 'KEYSCRPT 3920 5000 2D78 011B' 'ZEMBRIX > HELP.TXT' 'CALL LEVEL.BAT RC' \
      'SCRDUMP SCREEN.TXT'
    on_host dosbox-svga_s3 ' \033[Bx\033'
    same "$work/dos/HELP.TXT" "$work/host.txt" "the text written until Esc"
    [ "$(grep -c '' "$work/host.txt")" = 71 ] || fail "not 71 lines: $(grep -c '' "$work/host.txt")"
    grep -q '^RC=0' "$work/dos/LEVELS.TXT" || fail "errorlevel $(cat "$work/dos/LEVELS.TXT")"
    [ ! -f "$work/host.status" ] || fail "host exit status $(cat "$work/host.status")"
    ! grep -aq 'Arrows:step' "$work/dos/SCREEN.TXT" || fail "the bar stayed on the screen"
    ! grep -aq 'ZEMBRIX  Ver' "$work/dos/SCREEN.TXT" || fail "the redirected text reached the screen"
    ;;
  ctrl_break)
    dos cga 'KEYSCRPT 0000' 'ZEMBRIX X +P > OUT.TXT' 'CALL LEVEL.BAT RC' 'SCRDUMP SCREEN.TXT'
    on_host "$cga" '\003' X +P
    same "$work/dos/OUT.TXT" "$work/host.txt" "the prompt"
    grep -q '^RC=0' "$work/dos/LEVELS.TXT" || fail "errorlevel $(cat "$work/dos/LEVELS.TXT")"
    [ "$(cat "$work/host.status" 2> /dev/null)" = 130 ] || fail "host exit status not 130"
    tr -d '\r' < "$work/dos/SCREEN.TXT" | grep -A1 -a 'ZEMBRIX X +P' | grep -qx '^^C' ||
      fail "no ^C under the command on the screen"
    printf '^C\r\n' | cmp - "$work/host.err" || fail "the host wrote no ^C"
    ;;
  wrap_at_40)
    # MODE40: video mode 1, 40 x 25 text, which clears the screen and puts
    # the cursor at its top left.
    printf '\270\001\000\315\020\270\000\114\315\041' > "$work/MODE40.COM"
    extra="--file $work/MODE40.COM"
    dos svga_s3 '@ECHO OFF' MODE40 'ZEMBRIX +E +VER +KBD' 'ECHO A' 'ZEMBRIX +E +RC +SYS' \
      'ECHO B' 'SCRDUMP SCREEN.TXT'
    {
      echo
      echo 'When using +E, no other options are allo'
      echo 'wed with +KBD.'
      echo
      echo A
      echo
      echo 'When using +E, video-adapter/row/col det'
      echo 'ection is not allowed with +SYS or +CPU.'
      echo
      echo
      echo B
      i=11
      while [ $i -lt 25 ]; do echo; i=$((i + 1)); done
    } > "$work/layout.txt"
    tr -d '\r' < "$work/dos/SCREEN.TXT" | cmp - "$work/layout.txt" ||
      fail "the 40-column screen is not the layout: $(tr -d '\r' < "$work/dos/SCREEN.TXT" | head -n 12)"
    ;;
  *) usage ;;
esac
echo "ok: $case"
