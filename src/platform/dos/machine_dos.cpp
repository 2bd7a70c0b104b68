// The real PC. Other segments are reached through FS only, so that DS, ES and
// SS keep the program's own segment that compiled code relies on.
#include <stdint.h>

#include "hal/machine_access.h"
#include "platform/dos/dos_interrupt.h"

namespace {

// Data of the program, as an offset in its own segment.
uint16_t Near(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace

namespace MachineAccess {

void CallInterrupt(uint8_t vector, RegisterSet& registers) {
  RaiseInterrupt(vector, registers);
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%%bx), %0"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

// One word read, but at FFFFh, where a 386 faults on the segment's limit and
// the word wraps to offset 0.
uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  if (offset == UINT16_MAX) {
    return static_cast<uint16_t>(ReadByte(segment, offset) | (ReadByte(segment, 0) << 8));
  }
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%%bx), %0"
               : "=r"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%%bx)"
               :
               : "r"(segment), "b"(offset), "q"(value)
               : "memory");
}

// The string instructions below run with 16-bit addresses (CX counts, SI and
// DI wrap within their segments). ES is the program's own segment everywhere
// else, so each one that points it elsewhere puts it back before it ends.

void ReadBytes(uint16_t segment, uint16_t offset, char* to, uint16_t count) {
  uint16_t target = Near(to);
  asm volatile("movw %w3, %%fs\n\trep movsb %%fs:(%%si), %%es:(%%di)"
               : "+S"(offset), "+D"(target), "+c"(count)
               : "r"(segment)
               : "memory");
}

uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  if (count == 0) {
    return offset;
  }
  bool found;
  asm volatile("pushw %%es\n\tmovw %w4, %%es\n\trepne scasb\n\tpopw %%es"
               : "+D"(offset), "+c"(count), "=@ccz"(found)
               : "a"(value), "r"(segment)
               : "memory");
  return found ? static_cast<uint16_t>(offset - 1) : offset;
}

void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count) {
  uint16_t source = Near(from);
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsb\n\tpopw %%es"
               : "+S"(source), "+D"(offset), "+c"(count)
               : "r"(segment)
               : "memory");
}

void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count) {
  if (count == 0) {
    return;
  }
  if (toOffset <= fromOffset) {
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\tmovw %w3, %%fs\n\t"
        "rep movsb %%fs:(%%si), %%es:(%%di)\n\tpopw %%es"
        : "+S"(fromOffset), "+D"(toOffset), "+c"(count)
        : "r"(segment)
        : "memory");
    return;
  }
  // Upwards from the top, so that nothing is overwritten before it is read.
  fromOffset = static_cast<uint16_t>(fromOffset + count - 1);
  toOffset = static_cast<uint16_t>(toOffset + count - 1);
  asm volatile(
      "pushw %%es\n\tmovw %w3, %%es\n\tmovw %w3, %%fs\n\tstd\n\t"
      "rep movsb %%fs:(%%si), %%es:(%%di)\n\tcld\n\tpopw %%es"
      : "+S"(fromOffset), "+D"(toOffset), "+c"(count)
      : "r"(segment)
      : "memory");
}

void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  // Four bytes a step, then the rest.
  uint32_t pattern = value * 0x01010101u;
  auto quads = static_cast<uint16_t>(count >> 2);
  auto rest = static_cast<uint16_t>(count & 3);
  asm volatile(
      "pushw %%es\n\tmovw %w3, %%es\n\trep stosl\n\tmovw %w4, %%cx\n\trep stosb\n\t"
      "popw %%es"
      : "+D"(offset), "+c"(quads)
      : "a"(pattern), "r"(segment), "r"(rest)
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

uint16_t ProgramSegment() {
  return OwnSegment();
}

}  // namespace MachineAccess
