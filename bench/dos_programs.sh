# Sourced by the benchmark scripts: the two small programs their batches run.
# dos_programs DIR writes DIR/TICKS.COM (bench/ticks.s, assembled as
# the tests' DOS tools are) and DIR/EMPTY.COM (mov ax,4C00h / int 21h).
dos_programs() {
  as --32 -o "$1/ticks.o" "$root/bench/ticks.s"
  ld -m elf_i386 -Ttext=0x100 -e start --oformat=binary -o "$1/TICKS.COM" "$1/ticks.o"
  printf '\270\000\114\315\041' > "$1/EMPTY.COM"
}
