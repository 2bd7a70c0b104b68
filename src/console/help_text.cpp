// The usage and reference text, expanded a line at a time from the packed
// image that the build writes from console/help_lines.h: the text as it is
// shown would take four times the room in a program that must fit in a
// small block of memory.
#include "console/help_text.h"

namespace {

using namespace HelpImageFormat;

#include "help_image.inc"

constexpr PrefixCode SymbolCode = {SymbolRows, SymbolOrder};
constexpr PrefixCode ClassCode = {ClassRows, ClassOrder};
constexpr uint8_t PeekBits = 16;
static_assert(LongestCode <= PeekBits && WindowBits <= PeekBits);

// The next 16 bits from a bit position: the two words that hold them, read
// as one little-endian 32-bit value, hold them in their halves swapped. Not
// inlined: one copy for the three places that take bits is 36 bytes smaller.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
[[gnu::noinline]] uint16_t Peek(uint16_t position) {
  uint32_t bits;
  __builtin_memcpy(&bits, PackedHelp + (position >> 4), sizeof(bits));
  bits = bits << 16 | bits >> 16;
  return static_cast<uint16_t>((bits << (position & 15)) >> 16);
}

// Inlined, so that the position stays in a register. The words, left-aligned,
// grow with their length in a canonical code, so a word is found by
// comparing the next 16 bits with each length's last word in turn.
[[gnu::always_inline]] inline uint8_t Symbol(const PrefixCode& code, uint16_t& position) {
  uint16_t next = Peek(position);
  const CodeRow* row = code.Rows;
  while (next > row->Last) {
    ++row;
  }
  position = static_cast<uint16_t>(position + row->Length);
  return code.Symbols[static_cast<uint16_t>(row->Base + (next >> (PeekBits - row->Length)))];
}

}  // namespace

constexpr uint16_t HelpLineTotal = PackedHelpLines;

// The line is given into the window, where it fits whole, and is a view of
// it: only a copy's source goes round the window's end.
TextView NextHelpLine(HelpReader& reader) {
  uint16_t position = reader.Position;
  char* window = reader.Window;
  uint16_t start = reader.Given;
  if ((start & WindowMask) > WindowSize - WidestLine) {
    start = static_cast<uint16_t>((start | WindowMask) + 1);
  }
  char* line = window + (start & WindowMask);
  uint16_t length = 0;
  uint8_t symbol;
  for (;;) {
    symbol = Symbol(SymbolCode, position);
    if (symbol < FirstCharacter) {
      break;
    }
    if (symbol < CopyMark) {
      line[length++] = static_cast<char>(symbol);
      continue;
    }
    uint8_t distanceClass = Symbol(ClassCode, position);
    if (distanceClass != RepeatedDistance) {
      reader.Distance =
          static_cast<uint16_t>(1U << distanceClass | Peek(position) >> (PeekBits - distanceClass));
      position = static_cast<uint16_t>(position + distanceClass);
    }
    auto from = static_cast<uint16_t>(start + length - reader.Distance);
    for (auto n = static_cast<uint8_t>(symbol - CopyMark + ShortestCopy); n != 0; --n) {
      line[length++] = window[from++ & WindowMask];
    }
  }
  // The filled blanks are given with the line but not kept: the next line
  // writes over them.
  reader.Position = position;
  reader.Given = static_cast<uint16_t>(start + length);
  if (symbol != LineEnd) {
    uint8_t width = FilledWidths[symbol - FilledLineEnd];
    while (length < width) {
      line[length++] = ' ';
    }
  }
  return TextView(line, length);
}
