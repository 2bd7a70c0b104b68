#!/bin/sh
# Hostile machines: a stuck Hercules status port, BIOS services that leave
# garbage in registers they do not define, broken DOS memory, an environment of
# size 0. Each run must end (under a timeout), with the exit code and messages
# the rules give, and must leave a master environment it cannot use unchanged.
# Most of these machines have a processor older than the 80386, on which
# ZEMBRIX.COM stops at once: --classify-any-cpu lets the classification run.
set -u
zembrix=$1
machines=$(dirname "$0")/machines
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# machine | arguments | exit code | what the standard output holds (first words) | environment
# "same" means: exactly as a run that writes nothing (+E) leaves it.
cat > "$work/table" <<EOF_TABLE
hostile-hercules-stuck|+E|2||same
hostile-hercules-stuck|VIDEO +SYS|0||VIDEO=MDAMONO ROW=25 COL=80 SYS=XT
hostile-hercules-stuck|+E +SYS +CPU|2||same
hostile-garbage-vga|+E|9||same
hostile-garbage-vga|+E +SYS +CPU|68||same
hostile-garbage-vga|VIDEO +VER +KBD|0||VIDEO=VGACOLOR ROW=25 COL=80 _DOSVER=4.0 KBD=ENH
hostile-garbage-ega|+E|5||same
hostile-garbage-ega|+E +SYS +CPU|66||same
$machines/env-parent-loop.toml|VIDEO +SYS|0|Can't find master environment.|same
$machines/env-parent-loop.toml|+E +TENV|0||same
$machines/env-signature.toml|VIDEO|0|Can't find master environment.|same
$machines/env-owner.toml|VIDEO +ENV|0|Can't find master environment.|same
$machines/env-owner.toml|+E +ENV|0||same
$machines/env-no-ending-nul.toml|VIDEO +ENV|0|Insufficient environment space for video-type DOS variable.|same
$machines/env-no-ending-nul.toml|+E +ENV|0||same
$machines/env-no-ending-nul.toml|+E +TENV|64||same
$machines/env-size-zero.toml|VIDEO +TENV|0|Insufficient environment space for video-type DOS variable.|same
$machines/env-size-zero.toml|+E +TENV|0||same
$machines/env-size-zero.toml|+E|9||same
EOF_TABLE

while IFS='|' read -r machine arguments code output environment; do
  name="$machine [$arguments]"
  export ZEMBRIX_MACHINE="$machine"
  ZEMBRIX_ENV_OUT="$work/before" timeout 20 "$zembrix" --classify-any-cpu +E > /dev/null 2>&1
  status=0
  # shellcheck disable=SC2086
  ZEMBRIX_ENV_OUT="$work/after" timeout 20 "$zembrix" --classify-any-cpu $arguments > "$work/out" 2> "$work/err" ||
    status=$?
  problem=""
  [ "$status" = "$code" ] || problem="exit code $status, expected $code"
  first=$(tr -d '\r' < "$work/out" | sed '/^$/d' | head -n 1)
  [ "$first" = "$output" ] || problem="$problem; output [$first], expected [$output]"
  if [ "$environment" = same ]; then
    cmp -s "$work/before" "$work/after" || problem="$problem; the environment changed"
  else
    for entry in $environment; do
      grep -qxF "$entry" "$work/after" || problem="$problem; no $entry in the environment"
    done
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done < "$work/table"

[ "$failures" -eq 0 ]
