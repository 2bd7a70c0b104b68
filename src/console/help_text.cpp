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
constexpr uint8_t BufferBits = 32;
constexpr uint8_t PeekBits = 16;

// For each length, one past its last word and the place of its words in the
// code's symbols: in a canonical code the words, left-aligned, grow with
// their length, so a word is found by comparing the next 16 bits with the
// limits in turn, from the shortest length on. The packer makes every code
// complete, so the last limit is past every value.
void MakeLimits(const PrefixCode& code, HelpReader::Limits& limits) {
  uint16_t first = 0;  // the first word of the length
  uint16_t place = 0;  // where its symbols begin
  for (uint8_t length = 0; length < LongestCode; ++length) {
    uint8_t count = code.Counts[length];
    limits.Base[length] = static_cast<uint16_t>(place - first);
    first = static_cast<uint16_t>(first + count);
    place = static_cast<uint16_t>(place + count);
    limits.End[length] = static_cast<uint32_t>(first) << (PeekBits - 1 - length);
    first = static_cast<uint16_t>(first << 1);
  }
  limits.Shortest = 0;
  while (code.Counts[limits.Shortest] == 0) {
    ++limits.Shortest;
  }
}

// The reading, kept in locals for the time of a line.
class BitReader {
 public:
  explicit BitReader(HelpReader& reader)
      : Reader(reader), Bits(reader.Bits), Count(reader.BitCount), Byte(reader.Byte) {}
  BitReader(const BitReader&) = delete;
  BitReader& operator=(const BitReader&) = delete;
  ~BitReader() {
    Reader.Bits = Bits;
    Reader.BitCount = Count;
    Reader.Byte = Byte;
  }

  // At least 25 bits to come; zeros past the image's end.
  [[gnu::always_inline]] void Fill() {
    while (Count <= BufferBits - 8) {
      if (Byte < sizeof(PackedHelp)) {
        Bits |= static_cast<uint32_t>(PackedHelp[Byte]) << (BufferBits - 8 - Count);
      }
      ++Byte;
      Count = static_cast<uint8_t>(Count + 8);
    }
  }

  // Up to 16 bits, none included.
  uint16_t Take(uint8_t count) {
    auto value = static_cast<uint16_t>((Bits >> PeekBits) >> (PeekBits - count));
    Bits <<= count;
    Count = static_cast<uint8_t>(Count - count);
    return value;
  }

  // Inlined, so that the bits stay in registers.
  [[gnu::always_inline]] uint8_t Symbol(const PrefixCode& code, const HelpReader::Limits& limits) {
    Fill();
    auto next = static_cast<uint16_t>(Bits >> (BufferBits - PeekBits));
    uint8_t length = limits.Shortest;
    while (next >= limits.End[length]) {
      ++length;
    }
    uint16_t base = limits.Base[length];
    return code.Symbols[static_cast<uint16_t>(base + Take(static_cast<uint8_t>(length + 1)))];
  }

 private:
  HelpReader& Reader;
  uint32_t Bits;
  uint8_t Count;
  uint16_t Byte;
};

}  // namespace

constexpr uint16_t HelpLineTotal = PackedHelpLines;

// The line is given into the window, and is a view of it unless it runs on
// past the window's end.
TextView NextHelpLine(HelpReader& reader) {
  if (reader.Given == 0) {
    MakeLimits(SymbolCode, reader.SymbolLimits);
    MakeLimits(ClassCode, reader.ClassLimits);
  }
  BitReader bits(reader);
  char* window = reader.Window;
  uint16_t start = reader.Given;
  uint16_t given = start;
  uint8_t symbol;
  for (;;) {
    symbol = bits.Symbol(SymbolCode, reader.SymbolLimits);
    if (symbol < FirstCharacter) {
      break;
    }
    if (symbol < CopyMark) {
      window[given++ & WindowMask] = static_cast<char>(symbol);
      continue;
    }
    uint8_t distanceClass = bits.Symbol(ClassCode, reader.ClassLimits);
    bits.Fill();
    auto distance = static_cast<uint16_t>(1U << distanceClass | bits.Take(distanceClass));
    for (auto n = static_cast<uint8_t>(symbol - CopyMark + ShortestCopy); n != 0; --n) {
      window[given & WindowMask] = window[(given - distance) & WindowMask];
      ++given;
    }
  }
  // The filled blanks are given with the line but not kept: the next line
  // writes over them.
  reader.Given = given;
  if (symbol != LineEnd) {
    uint8_t width = FilledWidths[symbol - FilledLineEnd];
    while (static_cast<uint16_t>(given - start) < width) {
      window[given++ & WindowMask] = ' ';
    }
  }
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
