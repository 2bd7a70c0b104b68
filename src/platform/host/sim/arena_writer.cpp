// DOS's arena words, little-endian, at the offsets of the layouts.
#include "platform/host/sim/arena_writer.h"

#include "hal/pc_facts.h"

namespace {

using namespace PcFacts;

// The vector's offset half comes just before its segment half.
constexpr uint16_t Int2eOffsetOffset = Int2eSegmentOffset - 2;

// Widened before the shift so that the top bits survive: 9000h:0010h gives 90010h. The sum is not
// wrapped at one megabyte, so FFFFh:0010h gives 100000h.
uint32_t LinearOf(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 4) + offset;
}

}  // namespace

void ArenaWriter::Word(uint16_t segment, uint16_t offset, uint16_t value) const {
  // Split by hand, so the result does not depend on the host's byte order: 1234h is stored as 34h,
  // 12h.
  uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  Write(LinearOf(segment, offset), bytes, sizeof(bytes));
}

void ArenaWriter::Mcb(uint16_t mcb, uint8_t signature, uint16_t owner, uint16_t paragraphs) const {
  uint8_t bytes[5] = {signature, static_cast<uint8_t>(owner), static_cast<uint8_t>(owner >> 8),
                      static_cast<uint8_t>(paragraphs), static_cast<uint8_t>(paragraphs >> 8)};
  // The five bytes go out in a single write, which is right only while signature, owner and size
  // lie next to each other in this order; a changed layout stops the build.
  static_assert(McbSignature == 0 && McbOwner == 1 && McbSize == 3);
  Write(LinearOf(mcb, McbSignature), bytes, sizeof(bytes));
}

void ArenaWriter::Psp(uint16_t psp, uint16_t parent, uint16_t environment) const {
  Word(psp, PspParent, parent);
  Word(psp, PspEnvironment, environment);
}

void ArenaWriter::Int2eVector(uint16_t segment, uint16_t offset) const {
  Word(VectorTableSegment, Int2eOffsetOffset, offset);
  Word(VectorTableSegment, Int2eSegmentOffset, segment);
}
