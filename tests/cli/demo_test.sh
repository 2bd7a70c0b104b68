#!/bin/sh
# scripts/demo.sh's last step, the host program, with the steps before it
# (packages, CMake, DOSBox) stood in for: a machine that is not there fails
# the demo, and the default one shows the variables.
#
#   demo_test.sh SOURCE_DIR ZEMBRIX
set -u
source_dir=$1 zembrix=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../support/check.sh
. "$(dirname "$0")/../support/check.sh"

mkdir -p "$work/tree/scripts" "$work/tree/tests/e2e" "$work/tree/build" "$work/bin"
cp "$source_dir/scripts/demo.sh" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
# DOSBox's stand-in leaves the screen dump the demo prints.
cat > "$work/tree/tests/e2e/run_dosbox.sh" <<'EOF_DOSBOX'
#!/bin/sh
while [ $# -gt 0 ]; do
  [ "$1" = --out ] && mkdir -p "$2" && printf 'DEMO\r\n' > "$2/DEMO.TXT"
  shift
done
EOF_DOSBOX
chmod +x "$work/tree/scripts/"*.sh "$work/tree/tests/e2e/run_dosbox.sh" "$work/bin/cmake"
ln -s "$zembrix" "$work/tree/build/zembrix"

demo() {
  status=0
  env PATH="$work/bin:$PATH" "$@" sh "$work/tree/scripts/demo.sh" > "$work/out" 2>&1 || status=$?
}

demo
check "demo on the default machine: exit 0, the variables shown" "0   VIDEO=VGACOLOR" \
  "$status $(grep '^  VIDEO=' "$work/out")"
demo ZEMBRIX_MACHINE=nosuch
check "demo on a machine that is not there: fails, with the host program's line" \
  "1 1" "$status $(grep -c 'zembrix: ZEMBRIX_MACHINE: no machine named "nosuch"' "$work/out")"

[ "$failures" -eq 0 ]
