// The usage and reference text, expanded a line at a time from the packed
// image that the build writes from console/help_lines.h: the text as it is
// shown would take three times the room in a program that shares one 64 KiB
// segment with a 32000-byte stack.
#include "console/help_text.h"

#include "console/help_image_format.h"

namespace {

using namespace HelpImageFormat;

#include "help_image.inc"

static_assert(sizeof(PackedHelp) <= UINT16_MAX, "positions are 16-bit");
static_assert(PackedHelpDepth <= DeepestReference, "the reader recurses once a level");

constexpr uint16_t NoEnd = UINT16_MAX;

// Appends what the packed bytes from `at` stand for, up to `end` or the end
// of the line, and gives the position after the last byte read.
uint16_t Expand(uint16_t at, uint16_t end, LineText& line) {
  while (at != end) {
    uint8_t byte = PackedHelp[at++];
    if (byte == LineEnd) {
      break;
    }
    if (byte >= ReferenceMark) {
      auto value = static_cast<uint16_t>((byte - ReferenceMark) << 8 | PackedHelp[at++]);
      auto from = static_cast<uint16_t>(value >> ReferenceLengthBits);
      Expand(from, static_cast<uint16_t>(from + ShortestReference + (value & ReferenceLengthMask)),
             line);
    } else if (byte <= LongestRun) {
      for (uint8_t i = 0; i < byte; ++i) {
        line.Append(' ');
      }
    } else {
      line.Append(static_cast<char>(byte));
    }
  }
  return at;
}

}  // namespace

constexpr uint16_t HelpLineTotal = PackedHelpLines;

void NextHelpLine(uint16_t& position, LineText& line) {
  line.Clear();
  position = Expand(position, NoEnd, line);
}
