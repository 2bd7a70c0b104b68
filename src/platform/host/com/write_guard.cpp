// The blocks the real program may write, and the check of each write.
#include "platform/host/com/write_guard.h"

#include <cstdio>

#include "hal/pc_facts.h"

namespace {

constexpr uint32_t BiosDataStart = static_cast<uint32_t>(PcFacts::BiosDataSegment) << 4;
constexpr uint32_t BiosDataEnd = BiosDataStart + 0x100;

uint32_t Start(uint16_t segment) {
  return static_cast<uint32_t>(segment) << 4;
}

}  // namespace

// Ranges are half-open and may overlap. The size is 32 bits wide so that a full 64 KiB block,
// 10000h bytes, can be given.
void WriteGuard::Allow(uint16_t segment, uint32_t bytes) {
  Ranges.push_back({Start(segment), Start(segment) + bytes});
}

void WriteGuard::AllowByte(uint16_t segment, uint16_t offset) {
  uint32_t at = Start(segment) + offset;
  Ranges.push_back({at, at + 1});
}

// Replaces the earlier own block, where Allow adds to the list. Until the first call the block is
// empty and holds no address.
void WriteGuard::SetOwnBlock(uint16_t segment, uint32_t bytes) {
  Own = {Start(segment), Start(segment) + bytes};
}

bool WriteGuard::Allowed(uint32_t linear) const {
  if (linear >= Own.Start && linear < Own.End) {
    return true;
  }
  for (const Range& range : Ranges) {
    if (linear >= range.Start && linear < range.End) {
      return true;
    }
  }
  return false;
}

// Says nothing of permission: an address outside every range is shared too, so Allowed has to be
// asked separately.
bool WriteGuard::Shared(uint32_t linear) const {
  return !(linear >= Own.Start && linear < Own.End);
}

// Linear 487h gives 0040:0087, and 12345h, in neither table, gives 1234:0005.
std::string WriteGuard::Name(uint32_t linear) {
  uint32_t segment = linear >> 4;
  if (linear < BiosDataStart) {
    segment = PcFacts::VectorTableSegment;
  } else if (linear < BiosDataEnd) {
    segment = PcFacts::BiosDataSegment;
  } else if (linear >= 0x100000) {
    // The paragraph of 100000h would be 10000h, too big for a segment; from FFFFh it is FFFF:0010.
    segment = 0xFFFF;  // past 1 MiB only FFFF:xxxx reaches
  }
  char text[16];
  std::snprintf(text, sizeof(text), "%04X:%04X", static_cast<unsigned>(segment),
                static_cast<unsigned>(linear - (segment << 4)));
  return text;
}
