#!/bin/sh
# The host program's own interface, as a Linux user meets it: the options'
# exit codes and messages, the choice of machine, the environment shown
# after a run, the 80386 check of ZEMBRIX.COM mirrored, and the matrix.
#
#   host_cli_test.sh ZEMBRIX MACHINES_DIR VERSION [ZEMBRIX.COM]
set -u
zembrix=$1 machines=$2 version=$3 com=${4:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

# run ARGUMENT...: the exit code in $status, the outputs in $work/out and $work/err.
run() {
  status=0
  setsid -w "$zembrix" "$@" > "$work/out" 2> "$work/err" < /dev/null || status=$?
}

run --help
check "--help exits 0" 0 "$status"
for option in --machine= --list-machines --show-env --matrix --classify-any-cpu --version \
  --help ZEMBRIX_MACHINE ZEMBRIX_ENV_OUT; do
  grep -q -e "$option" "$work/out" || check "--help names $option" named missing
done

run --version
check "--version exits 0 with the project's version" "0 zembrix $version" "$status $(cat "$work/out")"

run --list-machines
check "--list-machines exits 0" 0 "$status"
profiles=$(ls "$machines"/*.toml | wc -l)
check "--list-machines: a line per profile" "$profiles" "$(grep -c '' "$work/out")"
check "--list-machines: each with a description" 0 "$(grep -vc '^[^ ]*  *[^ ].*$' "$work/out")"

run --machine=SVGA_S3 +E
upper=$status
run --machine=dosbox-svga_s3 +E
check "--machine=SVGA_S3 +E as dosbox-svga_s3" "$status" "$upper"
check "dosbox-svga_s3 +E is VGA with colour" 9 "$status"
status=0
ZEMBRIX_MACHINE=dosbox-cga setsid -w "$zembrix" --machine=svga_s3 +E < /dev/null || status=$?
check "--machine wins over ZEMBRIX_MACHINE" 9 "$status"

cp "$machines/dosbox-cga.toml" "$work/my-board"
status=0
(cd "$work" && setsid -w "$zembrix" --machine=my-board +E < /dev/null) || status=$?
check "--machine: a file there that no built-in machine is called" 3 "$status"

run --show-env VIDEO
check "--show-env VIDEO writes VIDEO= on stderr" "VIDEO=VGACOLOR" "$(grep '^VIDEO=' "$work/err")"
check "--show-env: the standard output stays empty" "" "$(cat "$work/out")"
ZEMBRIX_ENV_OUT="$work/env" run -- --show-env
check "-- ends the options: --show-env names the video variable" "0 --SHOW-ENV=VGACOLOR" \
  "$status $(grep '^--SHOW-ENV=' "$work/env")"
check "-- ends the options: nothing shown on stderr" "" "$(cat "$work/err")"

# Faults: one short line on stderr, exit code 2.
mkdir "$work/folder"
for case in "--machine=no-such|no machine named \"no-such\" (zembrix --list-machines lists them" \
  "--machine=$work/folder|$work/folder: is a folder" \
  "--machine=$work/none.toml|$work/none.toml: cannot be read: No such file or directory" \
  "--no-such-option|unknown option --no-such-option"; do
  run "${case%%|*}"
  check "${case%%|*}: exit 2 and one line" "2 1" "$status $(grep -c '' "$work/err")"
  wanted="zembrix: ${case#*|}"
  check "${case%%|*}: the message" "$wanted" "$(head -c ${#wanted} "$work/err")"
done

# A processor older than the 80386: ZEMBRIX.COM's message and exit code 0,
# the environment untouched; --classify-any-cpu classifies it.
run --show-env --machine=ibm-xt-cga VIDEO +CPU
message="ZEMBRIX needs an 80386 or later processor."
check "8086: exit 0" 0 "$status"
check "8086: ZEMBRIX.COM's message first" "$message" "$(head -n 1 "$work/err" | tr -d '\r')"
check "8086: no variable written" "" "$(grep -E '^(VIDEO|CPU)=' "$work/err")"
run --show-env --classify-any-cpu --machine=ibm-xt-cga VIDEO +CPU
check "8086 with --classify-any-cpu" "VIDEO=CGACOLOR CPU=8088_86" \
  "$(grep -E '^(VIDEO|CPU)=' "$work/err" | tr '\n' ' ' | sed 's/ $//')"
if [ -n "$com" ]; then
  check "the message is ZEMBRIX.COM's own" 1 "$(grep -c -a -F "$message" "$com")"
fi

# The matrix: a row per profile, in the order of --list-machines.
run --matrix +E
check "--matrix exits 0" 0 "$status"
check "--matrix: a row per profile under machines/" \
  "$(ls "$machines"/*.toml | sed 's|.*/||; s|\.toml$||' | sort | tr '\n' ' ')" \
  "$(sed -n '3,$s/^| \([^ ]*\) .*/\1/p' "$work/out" | sort | tr '\n' ' ')"
check "--matrix +E: dosbox-svga_s3 exits 9" 9 \
  "$(awk -F'|' '$2 ~ /^ dosbox-svga_s3 / { gsub(/ /, "", $3); print $3 }' "$work/out")"

[ "$failures" -eq 0 ]
