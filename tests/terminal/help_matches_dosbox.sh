#!/bin/sh
# "ZEMBRIX NP > FILE" in DOSBox and "zembrix NP > file" on the host give the
# same bytes.
#
#   help_matches_dosbox.sh ZEMBRIX ZEMBRIX.COM RUN_DOSBOX
set -eu
[ $# -eq 3 ] || { echo "usage: $0 ZEMBRIX ZEMBRIX.COM RUN_DOSBOX" >&2; exit 2; }
zembrix=$1 com=$2 run_dosbox=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-help.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'ZEMBRIX NP > HELP.TXT\r\n' > "$work/T.BAT"
sh "$run_dosbox" --machine svga_s3 --com "$com" --batch "$work/T.BAT" --out "$work/dos"
[ -f "$work/dos/HELP.TXT" ] || { echo "FAIL: the batch wrote no HELP.TXT" >&2; exit 1; }

setsid "$zembrix" NP > "$work/host.txt" < /dev/null

if ! cmp "$work/dos/HELP.TXT" "$work/host.txt"; then
  echo "FAIL: the help differs between DOSBox and the host" >&2
  diff "$work/dos/HELP.TXT" "$work/host.txt" | head -20 >&2 || true
  exit 1
fi
echo "ok: $(wc -c < "$work/host.txt") bytes alike"
