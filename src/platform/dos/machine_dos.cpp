// The real PC. Other segments are reached through FS only, so that DS, ES and
// SS keep the program's own segment that compiled code relies on. Runs of
// bytes are made of these in platform/common.
#include "hal/machine_access.h"
#include "platform/dos/dos_interrupt.h"

namespace MachineAccess {

RegisterSet CallInterrupt(uint8_t vector, const RegisterSet& in) {
  return RaiseInterrupt(vector, in);
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return value;
}

uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(ReadByte(segment, offset) |
                               (ReadByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
               :
               : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value)
               : "memory");
}

uint8_t PortIn(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void PortOut(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

uint16_t ReadFlags() {
  uint16_t flags;
  asm volatile("pushfw\n\tpopw %0" : "=rm"(flags));
  return flags;
}

void WriteFlags(uint16_t flags) {
  asm volatile("pushw %0\n\tpopfw" : : "g"(flags) : "cc", "memory");
}

uint16_t ShiftLeftByCount(uint16_t value, uint8_t count) {
  asm("shlw %%cl, %0" : "+r"(value) : "c"(count) : "cc");
  return value;
}

void EnableInterrupts() {
  asm volatile("sti");
}

}  // namespace MachineAccess
