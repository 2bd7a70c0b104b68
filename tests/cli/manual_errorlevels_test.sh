#!/bin/sh
# Each message of the manual's list that a variable-mode run can print on the
# standard output says the errorlevel the run then ends with, and that is the
# errorlevel the program gives.
#
#   manual_errorlevels_test.sh ZEMBRIX MANUAL
set -u
zembrix=$1 manual=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-manual.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

# A VGA AT with the DOS layout given.
profile() {
  cat > "$work/$1.toml" <<EOF_PROFILE
description = "test"
dos_version = "5.0"
[system]
model = 0xFC
config_table = [0xFC, 0x00]
cpu = "80386"
keyboard = 0x10
[video]
adapter = "vga"
rows_byte = 0x18
ega_info = 0x60
[dos]
$2
EOF_PROFILE
}
profile nothing-found 'fault = "signature"'
profile full 'shell = "msdos"
environment_size = 64
environment = ["COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS;C:\\BIN;C:\\UTI"]'
profile plain ''

# The manual's text about a message: from its quoted line to the empty line
# that ends the entry, joined.
entry() {
  tr -d '\r' < "$manual" | awk -v m="\"$1" '
    index($0, m) == 3 { on = 1 }
    on && $0 == "" { exit }
    on { printf "%s ", $0 }'
}

for case in "nothing-found|VIDEO|Can't find master environment." \
  "full|X +SYS|Insufficient environment space for row DOS variable." \
  "plain|A=B|Invalid variable name."; do
  machine=${case%%|*} rest=${case#*|}
  arguments=${rest%%|*} message=${rest#*|}
  status=0
  # shellcheck disable=SC2086 # the arguments split at blanks
  setsid -w "$zembrix" --machine="$work/$machine.toml" $arguments > "$work/out" 2>&1 \
    < /dev/null || status=$?
  check "$message: the program prints it" 1 "$(tr -d '\r' < "$work/out" | grep -c -F -x "$message")"
  text=$(entry "$message")
  check "$message: the manual's entry" yes "$([ -n "$text" ] && echo yes)"
  check "$message: the manual gives its errorlevel, $status" yes \
    "$(printf '%s\n' "$text" | grep -q "errorlevel $status\b" && echo yes)"
done

[ "$failures" -eq 0 ]
