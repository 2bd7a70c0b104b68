// MachineAccess on the host: every operation goes to the installed simulated PC.
#include "hal/machine_access.h"
#include "platform/host/sim/simulated_pc.h"

namespace MachineAccess {

RegisterSet CallInterrupt(uint8_t vector, const RegisterSet& in) {
  return CurrentPc().Interrupt(vector, in);
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  return CurrentPc().Read(SimulatedPc::Linear(segment, offset));
}

uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  // The cast makes the second offset wrap within the segment: a word at FFFFh takes its high byte
  // from offset 0.
  return static_cast<uint16_t>(ReadByte(segment, offset) |
                               (ReadByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  CurrentPc().Write(SimulatedPc::Linear(segment, offset), value);
}

// Offsets past FFFFh wrap to the start of the same segment, and a count of 0 writes nothing.
void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), static_cast<uint8_t>(from[i]));
  }
}

void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count) {
  // The whole source is read before the first write, so overlapping ranges move correctly in
  // either direction. Moving 3 bytes from offset 0 to offset 1 in place, lowest first, would
  // instead repeat the first byte.
  std::vector<uint8_t> held(count);
  for (uint16_t i = 0; i < count; ++i) {
    held[i] = ReadByte(segment, static_cast<uint16_t>(fromOffset + i));
  }
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(toOffset + i), held[i]);
  }
}

// Goes byte by byte through WriteByte, wrapping at the segment's end like WriteBytes. As count is
// 16 bits wide, one call fills at most 65535 bytes, one short of a whole segment.
void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), value);
  }
}

uint8_t PortIn(uint16_t port) {
  return CurrentPc().In(port);
}
void PortOut(uint16_t port, uint8_t value) {
  CurrentPc().Out(port, value);
}
uint16_t ReadFlags() {
  return CurrentPc().ReadFlags();
}
void WriteFlags(uint16_t flags) {
  CurrentPc().WriteFlags(flags);
}
uint16_t ShiftLeftByCount(uint16_t value, uint8_t count) {
  return CurrentPc().ShiftLeft(value, count);
}
void EnableInterrupts() {
  CurrentPc().EnableInterrupts();
}

}  // namespace MachineAccess
