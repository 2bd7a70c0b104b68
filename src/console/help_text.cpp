// The usage and reference text, expanded a line at a time from the packed
// image that the build writes from console/help_lines.h: the text as it is
// shown would take four times the room in a program that shares one 64 KiB
// segment with a 32000-byte stack.
#include "console/help_text.h"

namespace {

using namespace HelpImageFormat;

#include "help_image.inc"

static_assert(sizeof(PackedHelp) * 8 <= UINT16_MAX, "bit positions are 16-bit");
static_assert(sizeof(SymbolCounts) == LongestCode && sizeof(ClassCounts) == LongestCode);

constexpr PrefixCode SymbolCode = {SymbolCounts, SymbolOrder};
constexpr PrefixCode ClassCode = {ClassCounts, ClassOrder};

uint8_t NextBit(HelpReader& reader) {
  uint16_t bit = reader.Bit++;
  return static_cast<uint8_t>(PackedHelp[bit >> 3] >> (7 - (bit & 7)) & 1);
}

// The words of a canonical code's length follow each other; a word longer
// than them all continues, one bit on, where the longer lengths' words begin.
// So only the offset of the word read so far from the first word of its
// length is kept.
uint8_t NextSymbol(HelpReader& reader, const PrefixCode& code) {
  const uint8_t* symbols = code.Symbols;
  uint16_t offset = NextBit(reader);
  for (uint8_t length = 0; length < LongestCode; ++length) {
    uint8_t count = code.Counts[length];
    if (offset < count) {
      return symbols[offset];
    }
    symbols += count;
    offset = static_cast<uint16_t>((offset - count) << 1 | NextBit(reader));
  }
  return LineEnd;  // not reached: the packer writes only words of the code
}

void Give(HelpReader& reader, LineText& line, char character) {
  line.Append(character);
  reader.Window[reader.Given++ & WindowMask] = character;
}

}  // namespace

constexpr uint16_t HelpLineTotal = PackedHelpLines;

void NextHelpLine(HelpReader& reader, LineText& line) {
  line.Clear();
  for (;;) {
    uint8_t symbol = NextSymbol(reader, SymbolCode);
    if (symbol < FirstCharacter) {
      if (symbol != LineEnd) {
        while (line.Length() < FilledWidths[symbol - FilledLineEnd]) {
          Give(reader, line, ' ');
        }
      }
      return;
    }
    if (symbol < CopyMark) {
      Give(reader, line, static_cast<char>(symbol));
      continue;
    }
    uint8_t distanceClass = NextSymbol(reader, ClassCode);
    auto distance = static_cast<uint16_t>(2 | (distanceClass & 1));
    for (uint8_t bits = distanceClass >> 1; bits != 0; --bits) {
      distance = static_cast<uint16_t>(distance << 1 | NextBit(reader));
    }
    --distance;
    for (uint8_t n = static_cast<uint8_t>(symbol - CopyMark + ShortestCopy); n != 0; --n) {
      Give(reader, line, reader.Window[(reader.Given - distance) & WindowMask]);
    }
  }
}
