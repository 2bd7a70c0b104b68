// The fuzz platform's runs of bytes, made of its single-byte operations so
// that it sees and checks every byte. Offsets wrap within the segment, as the
// processor's do.
#include "hal/machine_access.h"

namespace MachineAccess {

void ReadBytes(uint16_t segment, uint16_t offset, char* to, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    to[i] = static_cast<char>(ReadByte(segment, static_cast<uint16_t>(offset + i)));
  }
}

uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  for (; count != 0; --count, ++offset) {
    if (ReadByte(segment, offset) == value) {
      break;
    }
  }
  return offset;
}

void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), static_cast<uint8_t>(from[i]));
  }
}

void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count) {
  if (toOffset < fromOffset) {
    for (uint16_t i = 0; i < count; ++i) {
      WriteByte(segment, static_cast<uint16_t>(toOffset + i),
                ReadByte(segment, static_cast<uint16_t>(fromOffset + i)));
    }
  } else {
    for (uint16_t i = count; i != 0; --i) {
      WriteByte(segment, static_cast<uint16_t>(toOffset + i - 1),
                ReadByte(segment, static_cast<uint16_t>(fromOffset + i - 1)));
    }
  }
}

void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  for (uint16_t i = 0; i < count; ++i) {
    WriteByte(segment, static_cast<uint16_t>(offset + i), value);
  }
}

}  // namespace MachineAccess
