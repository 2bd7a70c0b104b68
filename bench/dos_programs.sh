# Sourced by the benchmark scripts: the small programs their batches run, and
# a helper that writes those batches.
# dos_programs DIR writes, assembled as the tests' DOS tools are,
#   DIR/TICKS.COM     bench/ticks.s: the BIOS tick count to the standard output
#   DIR/POWEROFF.COM  tests/freedos/power_off.s: ends the FreeDOS machine
#   DIR/KEYSCRPT.COM  tests/terminal/key_script.s: answers key reads, resident
# and DIR/EMPTY.COM, a program that only exits (mov ax,4C00h / int 21h).
dos_programs() {
  for program in TICKS:bench/ticks.s POWEROFF:tests/freedos/power_off.s \
    KEYSCRPT:tests/terminal/key_script.s; do
    name=${program%%:*}
    as --32 -I "$root/tests/support" -o "$1/$name.o" "$root/${program#*:}"
    ld -m elf_i386 -Ttext=0x100 -e start --oformat=binary -o "$1/$name.COM" "$1/$name.o"
  done
  printf '\270\000\114\315\041' > "$1/EMPTY.COM"
}

# repeat_line COUNT LINE: LINE, COUNT times, for a batch file.
repeat_line() {
  i=0
  while [ $i -lt "$1" ]; do
    echo "$2"
    i=$((i + 1))
  done
}
