// The usage and reference text, expanded a line at a time from the packed
// image that the build writes from console/help_lines.h: the text as it is
// shown would take four times the room in a program that must fit in a
// small block of memory.
#include "console/help_text.h"

#include "base/byte_ops.h"

namespace {

using namespace HelpImageFormat;

#include "help_image.inc"

static_assert(sizeof(SymbolCounts) == LongestCode && sizeof(ClassCounts) == LongestCode);

constexpr PrefixCode SymbolCode = {SymbolCounts, SymbolOrder};
constexpr PrefixCode ClassCode = {ClassCounts, ClassOrder};
constexpr uint16_t BitsUsedUp = HelpReader::BitsUsedUp;
constexpr uint16_t ByteMarker = 0x0080;  // the 1 behind a byte's bits

// The reading, kept in locals for the time of a line so that the bits stay
// in registers.
class BitReader {
 public:
  explicit BitReader(HelpReader& reader) : Reader(reader), Bits(reader.Bits), Byte(reader.Byte) {}
  BitReader(const BitReader&) = delete;
  BitReader& operator=(const BitReader&) = delete;
  ~BitReader() {
    Reader.Bits = Bits;
    Reader.Byte = Byte;
  }

  [[gnu::always_inline]] uint16_t Take() {
    if (Bits == BitsUsedUp) {
      Bits = static_cast<uint16_t>(PackedHelp[Byte++] << 8 | ByteMarker);
    }
    uint16_t bit = Bits >> 15;
    Bits = static_cast<uint16_t>(Bits << 1);
    return bit;
  }

  // The words of a canonical code's length follow each other; a word longer
  // than them all continues, one bit on, where the longer lengths' words
  // begin. So only the offset of the word read so far from the first word of
  // its length is kept. The packer writes only words of the code.
  [[gnu::always_inline]] uint8_t Symbol(const PrefixCode& code) {
    const uint8_t* symbols = code.Symbols;
    const uint8_t* counts = code.Counts;
    uint16_t offset = 0;
    for (;;) {
      offset = static_cast<uint16_t>(offset << 1 | Take());
      uint8_t count = *counts++;
      if (offset < count) {
        return symbols[offset];
      }
      symbols += count;
      offset = static_cast<uint16_t>(offset - count);
    }
  }

 private:
  HelpReader& Reader;
  uint16_t Bits;
  uint16_t Byte;
};

}  // namespace

constexpr uint16_t HelpLineTotal = PackedHelpLines;

// The line is given into the window, and is a view of it unless it runs on
// past the window's end.
TextView NextHelpLine(HelpReader& reader) {
  BitReader bits(reader);
  char* window = reader.Window;
  uint16_t start = reader.Given;
  uint16_t given = start;
  for (;;) {
    uint8_t symbol = bits.Symbol(SymbolCode);
    if (symbol < FirstCharacter) {
      if (symbol != LineEnd) {
        uint8_t width = FilledWidths[symbol - FilledLineEnd];
        while (static_cast<uint16_t>(given - start) < width) {
          window[given++ & WindowMask] = ' ';
        }
      }
      break;
    }
    if (symbol < CopyMark) {
      window[given++ & WindowMask] = static_cast<char>(symbol);
      continue;
    }
    uint8_t distanceClass = bits.Symbol(ClassCode);
    auto distance = static_cast<uint16_t>(2 | (distanceClass & 1));
    for (uint8_t extra = distanceClass >> 1; extra != 0; --extra) {
      distance = static_cast<uint16_t>(distance << 1 | bits.Take());
    }
    --distance;
    for (auto n = static_cast<uint8_t>(symbol - CopyMark + ShortestCopy); n != 0; --n) {
      window[given & WindowMask] = window[(given - distance) & WindowMask];
      ++given;
    }
  }
  reader.Given = given;
  auto length = static_cast<uint16_t>(given - start);
  uint16_t at = start & WindowMask;
  if (at + length <= WindowSize) {
    return TextView(window + at, length);
  }
  auto first = static_cast<uint16_t>(WindowSize - at);
  CopyBytes(reader.Line, window + at, first);
  CopyBytes(reader.Line + first, window, static_cast<uint16_t>(length - first));
  return TextView(reader.Line, length);
}
