// How the help text is packed, for the packer that writes the image and the
// reader that expands it. The image is a stream of bits, read from the high
// bit of each 16-bit word down (a word of zeros follows the last bit's, for a
// reader that takes two at a time), of symbols in a canonical prefix code
// (SymbolCode):
//   00h        the end of a line;
//   01h..0Fh   the end of a line filled with blanks to FilledWidths[s - 1];
//   20h..7Eh   the character itself;
//   80h..FFh   a copy of ShortestCopy + (s - CopyMark) characters that stand a
//              distance back in the text. The distance follows as a class c
//              in a second prefix code (ClassCode): the distance is binary
//              1, then c bits that follow plain; or, for RepeatedDistance,
//              the distance of the copy before.
// Both codes are complete: every value of the next LongestCode bits begins
// a word. The reader writes each line as shown into a window of WindowSize
// places, round, so no copy reaches further back. A line starts where the
// line before ended its text (its filled blanks are written over), or, when
// WidestLine places from there would run past the window's end, at the
// window's start; a copy reads whatever the place holds then. A copy stays
// within one line.
#pragma once

#include <stdint.h>

namespace HelpImageFormat {

constexpr uint8_t LineEnd = 0x00;
constexpr uint8_t FilledLineEnd = 0x01;
constexpr uint8_t LastFilledLineEnd = 0x0F;
constexpr uint8_t FirstCharacter = 0x20;
constexpr uint8_t LastCharacter = 0x7E;
constexpr uint8_t CopyMark = 0x80;
constexpr uint8_t ShortestCopy = 3;
constexpr uint8_t LongestCopy = ShortestCopy + 0x7F;
// The distance class of a copy from as far back as the copy before.
constexpr uint8_t RepeatedDistance = 0x0F;
// Twice as much packs the text 88 bytes smaller, but the reader's window is
// on the stack, and every run needs what the help needs of it.
constexpr uint8_t WindowBits = 12;
constexpr uint16_t WindowSize = 1U << WindowBits;
constexpr uint16_t WindowMask = WindowSize - 1;
// Codes are at most this long.
constexpr uint8_t LongestCode = 12;
// A line the pager takes whole.
constexpr uint16_t WidestLine = 80;

// A canonical prefix code: a row for each length from its shortest words to
// its longest, and the symbols in the order of their words.
struct [[gnu::packed]] CodeRow {
  uint16_t Last;  // the last word, left-aligned in 16 bits with ones after it
  uint16_t Base;  // where the words' symbols begin, less the first word
  uint8_t Length;
};
struct PrefixCode {
  const CodeRow* Rows;  // the longest length's Last is FFFFh
  const uint8_t* Symbols;
};

}  // namespace HelpImageFormat
