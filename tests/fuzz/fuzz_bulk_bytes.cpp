// The fuzz platform's runs of bytes, checked as its single-byte operations
// check each byte: in one piece where the run neither wraps nor leaves the
// block, else byte by byte. Offsets wrap within the segment, as the
// processor's do.
#include <cstring>

#include "fuzz_platform.h"
#include "hal/machine_access.h"

namespace MachineAccess {

void ReadBytes(uint16_t segment, uint16_t offset, char* to, uint16_t count) {
  if (const uint8_t* run = FuzzPlatform::Run(segment, offset, count, false)) {
    std::memcpy(to, run, count);
    return;
  }
  // Run returns null for a count of 0 too, and then this loop does nothing.
  for (uint16_t i = 0; i < count; ++i) {
    to[i] = static_cast<char>(ReadByte(segment, static_cast<uint16_t>(offset + i)));
  }
}

// Returns the offset of the first match, or offset + count when there is none, wrapped to 16 bits
// in both cases.
uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  uint32_t linear = FuzzPlatform::Linear(segment, offset);
  // Asking Run for the whole range first would check and count bytes past the hit, so a fence
  // could stop a search that ends inside the block.
  if (count != 0 && offset + count <= 0x10000 && linear + count <= FuzzPlatform::MemorySize) {
    const uint8_t* from = FuzzPlatform::Memory() + linear;
    const auto* hit = static_cast<const uint8_t*>(std::memchr(from, value, count));
    // The hit itself counts as read: from offset 10h with the value at 13h, read is 4 and the
    // result is 10h + 4 - 1 = 13h.
    auto read = static_cast<uint16_t>(hit != nullptr ? hit - from + 1 : count);
    FuzzPlatform::Run(segment, offset, read, false);  // only what was read is checked
    return static_cast<uint16_t>(offset + (hit != nullptr ? read - 1 : count));
  }
  for (; count != 0; --count, ++offset) {
    if (ReadByte(segment, offset) == value) {
      break;
    }
  }
  return offset;
}

void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count) {
  if (uint8_t* run = FuzzPlatform::Run(segment, offset, count, true)) {
    std::memcpy(run, from, count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), static_cast<uint8_t>(from[i]));
  }
}

// Source and destination may overlap. The single move needs both runs whole; if either one wraps,
// the bytes go one at a time in an order that suits the overlap.
void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count) {
  const uint8_t* from = FuzzPlatform::Run(segment, fromOffset, count, false);
  if (uint8_t* to = from != nullptr ? FuzzPlatform::Run(segment, toOffset, count, true) : nullptr) {
    std::memmove(to, from, count);
    return;
  }
  // Moving down, the lowest byte goes first: 3 bytes from 5 to 4 read 5, 6, 7 and write 4, 5, 6,
  // so each byte is read before it is overwritten.
  if (toOffset < fromOffset) {
    for (uint16_t i = 0; i < count; ++i) {
      WriteByte(segment, static_cast<uint16_t>(toOffset + i),
                ReadByte(segment, static_cast<uint16_t>(fromOffset + i)));
    }
  } else {
    // Moving up, the highest byte goes first: 3 bytes from 4 to 5 write 7, 6, 5. The index runs
    // from count to 1 because an unsigned one can't drop below 0 to end the loop.
    for (uint16_t i = count; i != 0; --i) {
      WriteByte(segment, static_cast<uint16_t>(toOffset + i - 1),
                ReadByte(segment, static_cast<uint16_t>(fromOffset + i - 1)));
    }
  }
}

void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  if (uint8_t* run = FuzzPlatform::Run(segment, offset, count, true)) {
    std::memset(run, value, count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), value);
  }
}

}  // namespace MachineAccess
