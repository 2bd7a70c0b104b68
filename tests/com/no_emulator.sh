#!/bin/sh
# Without Unicorn the tier cannot run: one line says so; under CI that fails.
echo "ZEMBRIX.COM tier: no Unicorn CPU emulator (install libunicorn-dev); skipped"
[ "${CI:-}" = true ] && exit 1
exit 77
