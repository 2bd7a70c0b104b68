#!/bin/sh
# run_dosbox.sh itself: batch files with LF line ends and no last line end
# run, what the batch wrote comes back, folders included (inputs it left alone
# do not), HOME may be unset, and a run that dies before the batch ends fails
# with a message.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
rm -rf "$out"
mkdir -p "$out/in"

fail() {
  echo "harness: $*" >&2
  exit 1
}

# mov ax,4C00h / int 21h: a program that does nothing
printf '\270\000\114\315\041' > "$out/in/NOP.COM"
# mov ax,3307h / int 21h: DOSBox stops the whole machine on it
printf '\270\007\063\315\041\303' > "$out/in/STOP.COM"
echo 'untouched' > "$out/in/KEEP.TXT"
printf 'ECHO one> C:\\A.TXT\nECHO two>> C:\\A.TXT\nCALL SUB\nMD DIR\nECHO deep> C:\\DIR\\C.TXT\nNOP' \
  > "$out/in/t.bat"
printf 'ECHO sub> C:\\B.TXT\n' > "$out/in/sub.bat"

env -u HOME "$here/run_dosbox.sh" --machine cga --com "$out/in/NOP.COM" --batch "$out/in/t.bat" \
  --out "$out/ok" --file "$out/in/KEEP.TXT" --file "$out/in/sub.bat" ||
  fail "a batch that ends normally was reported as failed"
printf 'one\r\ntwo\r\n' | cmp -s - "$out/ok/A.TXT" || fail "A.TXT not written as expected"
printf 'sub\r\n' | cmp -s - "$out/ok/B.TXT" || fail "the called batch file did not run"
printf 'deep\r\n' | cmp -s - "$out/ok/DIR/C.TXT" || fail "a file in a new folder was not copied back"
for name in $(ls "$out/ok"); do
  case $name in A.TXT | B.TXT | DIR) ;; *) fail "copied back a file the batch did not write: $name" ;; esac
done

printf 'ECHO before> C:\\A.TXT\nSTOP\nECHO after>> C:\\A.TXT\n' > "$out/in/stop.bat"
status=0
"$here/run_dosbox.sh" --machine cga --com "$out/in/STOP.COM" --batch "$out/in/stop.bat" \
  --out "$out/stop" 2> "$out/stop.err" || status=$?
[ "$status" -ne 0 ] || fail "a run that died before the batch ended was reported as passed"
grep -q 'did not finish' "$out/stop.err" || fail "no clear message: $(cat "$out/stop.err")"
printf 'before\r\n' | cmp -s - "$out/stop/A.TXT" || fail "what the batch wrote before it died is lost"

if "$here/run_dosbox.sh" --machine vga --com "$out/in/NOP.COM" --batch "$out/in/t.bat" \
  --out "$out/bad" 2> /dev/null; then
  fail "an unknown machine type was accepted"
fi
echo "harness: ok"
