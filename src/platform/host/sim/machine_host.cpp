// MachineAccess on the host: every operation goes to the installed simulated PC.
#include <algorithm>
#include <cstring>
#include <vector>

#include "hal/machine_access.h"
#include "platform/host/sim/simulated_pc.h"

namespace {

// A run of bytes from segment:offset on, as the processor addresses it: the
// offset wraps within the segment. Calls piece(linear, count, done) per part.
template <class Piece>
void InSegment(uint16_t segment, uint16_t offset, uint16_t count, Piece piece) {
  constexpr uint32_t SegmentSize = 0x10000;
  // With offset FFF0h and count 20h, the first part is 10h bytes up to the segment's end and the
  // second is 10h bytes from offset 0, with done = 10h. A 16-bit count never needs a third part. A
  // count of 0 still calls piece once, with nothing to do.
  uint32_t first = std::min<uint32_t>(count, SegmentSize - offset);
  piece(SimulatedPc::Linear(segment, offset), first, 0);
  if (first < count) {
    piece(SimulatedPc::Linear(segment, 0), count - first, first);
  }
}

}  // namespace

namespace MachineAccess {

void CallInterrupt(uint8_t vector, RegisterSet& registers) {
  // The answer replaces the whole register set, so callers see whatever the services changed.
  registers = CurrentPc().Interrupt(vector, registers);
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  return CurrentPc().Read(SimulatedPc::Linear(segment, offset));
}

uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  // Low byte first. The cast wraps the offset: a word at FFFFh takes its high byte from offset 0
  // of the same segment.
  return static_cast<uint16_t>(ReadByte(segment, offset) |
                               (ReadByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void ReadBytes(uint16_t segment, uint16_t offset, char* to, uint16_t count) {
  InSegment(segment, offset, count, [&](uint32_t linear, uint32_t part, uint32_t done) {
    CurrentPc().ReadBytes(linear, reinterpret_cast<uint8_t*>(to) + done, part);
  });
}

// Gives the offset of the first match, or offset + count (wrapped) when there is none. As count is
// below 64 KB, that end offset can't be mistaken for a match.
uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  // Most searches end within an environment entry: start small, then widen.
  constexpr uint16_t FirstChunk = 32;
  constexpr uint16_t WidestChunk = 1024;
  char held[WidestChunk];
  // The chunks run 32, 64, 128 and so on up to 1024, the size of the buffer; the last one is cut
  // to what is left.
  for (uint16_t chunk = FirstChunk; count != 0;
       chunk = std::min<uint16_t>(chunk * 2, WidestChunk)) {
    uint16_t part = std::min(count, chunk);
    // ReadBytes wraps at the segment's end, so a chunk may straddle it and the found index still
    // adds up to the right offset.
    ReadBytes(segment, offset, held, part);
    if (const void* found = std::memchr(held, value, part)) {
      return static_cast<uint16_t>(offset + (static_cast<const char*>(found) - held));
    }
    offset = static_cast<uint16_t>(offset + part);
    count = static_cast<uint16_t>(count - part);
  }
  return offset;
}

void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  CurrentPc().Write(SimulatedPc::Linear(segment, offset), value);
}

void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count) {
  InSegment(segment, offset, count, [&](uint32_t linear, uint32_t part, uint32_t done) {
    CurrentPc().WriteBytes(linear, reinterpret_cast<const uint8_t*>(from) + done, part);
  });
}

void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count) {
  // The whole source is held before the first write, so the two ranges may overlap in either
  // direction, and each may wrap on its own.
  std::vector<uint8_t> held(count);
  InSegment(segment, fromOffset, count, [&](uint32_t linear, uint32_t part, uint32_t done) {
    CurrentPc().ReadBytes(linear, held.data() + done, part);
  });
  InSegment(segment, toOffset, count, [&](uint32_t linear, uint32_t part, uint32_t done) {
    CurrentPc().WriteBytes(linear, held.data() + done, part);
  });
}

void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  InSegment(segment, offset, count, [&](uint32_t linear, uint32_t part, uint32_t /*done*/) {
    CurrentPc().FillBytes(linear, part, value);
  });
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
  // Handed over rather than done with the host's shift, so the simulated PC decides what a count
  // of 16 or more gives.
  return CurrentPc().ShiftLeft(value, count);
}
void EnableInterrupts() {
  CurrentPc().EnableInterrupts();
}
uint16_t ProgramSegment() {
  return CurrentPc().ProgramSegment();
}

}  // namespace MachineAccess
