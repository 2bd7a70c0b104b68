#!/bin/sh
# The reference screen as ZEMBRIX.COM prints it ("ZEMBRIX NP > file") is the
# host program's byte for byte: both expand the same packed text, and the
# host's is checked against the rows it was packed from.
#
#   help_text.sh --com ZEMBRIX.COM --host zembrix --out DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/runner_lib.sh
. "$here/../support/runner_lib.sh"

usage() {
  echo "usage: $0 --com ZEMBRIX.COM --host zembrix --out DIR" >&2
  exit 2
}

com= host= out=
take_options "com host out" "$@"
[ -n "$com" ] && [ -n "$host" ] && [ -n "$out" ] || usage
rm -rf "$out"
mkdir -p "$out"
printf 'ZEMBRIX NP > C:\\HELP.TXT\n' > "$out/t.bat"
"$here/run_dosbox.sh" --machine svga_s3 --com "$com" --batch "$out/t.bat" --out "$out/dos"
"$host" NP > "$out/host.txt"
if ! cmp "$out/host.txt" "$out/dos/HELP.TXT"; then
  echo "help_text: ZEMBRIX.COM's reference screen differs from the host program's" >&2
  diff "$out/host.txt" "$out/dos/HELP.TXT" | head -n 20 >&2
  exit 1
fi
