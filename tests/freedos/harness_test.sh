#!/bin/sh
# run_freedos.sh itself: what the batch wrote comes back (folders included,
# inputs it left alone not), and a run that stops before the batch's end, or
# waits for a key until the timeout, fails with a message.
#
#   harness_test.sh IMAGE.gz POWEROFF.COM OUT
set -eu
here=$(cd "$(dirname "$0")" && pwd)
image=$1 poweroff=$2 out=$3
if [ ! -f "$image" ]; then
  [ "${CI:-}" != true ] || { echo "harness: no FreeDOS image $image; CI needs it" >&2; exit 1; }
  echo "FreeDOS tier skipped: no $image (set ZEMBRIX_FREEDOS_IMAGES to the images' folder)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out/in"

fail() {
  echo "harness: $*" >&2
  exit 1
}

echo untouched > "$out/in/KEEP.TXT"
printf 'ECHO one> A:\\A.TXT\nMD DIR\nECHO deep> A:\\DIR\\C.TXT\n' > "$out/in/ok.bat"
"$here/run_freedos.sh" --image "$image" --poweroff "$poweroff" --batch "$out/in/ok.bat" \
  --out "$out/ok" --file "$out/in/KEEP.TXT" || fail "a batch that ends normally was reported as failed"
printf 'one\r\n' | cmp -s - "$out/ok/A.TXT" || fail "A.TXT not written as expected"
printf 'deep\r\n' | cmp -s - "$out/ok/DIR/C.TXT" || fail "a file in a new folder was not copied back"
for name in $(ls "$out/ok"); do
  case $name in A.TXT | DIR) ;; *) fail "copied back a file the batch did not write: $name" ;; esac
done

printf 'ECHO before> A:\\A.TXT\nPOWEROFF\nECHO after>> A:\\A.TXT\n' > "$out/in/early.bat"
if "$here/run_freedos.sh" --image "$image" --poweroff "$poweroff" --batch "$out/in/early.bat" \
  --out "$out/early" 2> "$out/early.err"; then
  fail "a machine switched off before the batch ended was reported as passed"
fi
grep -q "switched off" "$out/early.err" || fail "no message for the early end: $(cat "$out/early.err")"

printf 'PAUSE\n' > "$out/in/pause.bat"
if "$here/run_freedos.sh" --image "$image" --poweroff "$poweroff" --batch "$out/in/pause.bat" \
  --out "$out/pause" --timeout 3 2> "$out/pause.err"; then
  fail "a batch waiting for a key was reported as passed"
fi
grep -q "stopped after 3s" "$out/pause.err" || fail "no message for the timeout: $(cat "$out/pause.err")"
echo "harness: ok"
