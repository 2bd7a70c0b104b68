// How the help text is packed, for the packer that writes the image and the
// reader that expands it. Each line is a run of bytes ended by LineEnd:
//   20h..7Eh  the character itself;
//   02h..1Fh  that many spaces;
//   80h..FFh  with the byte after it, a reference: the 15-bit value holds the
//             position of earlier packed bytes (upper 12 bits) and how many of
//             them, less ShortestReference (lower 3 bits); they stand for what
//             they expand to, references included, and never hold a LineEnd.
// A reference names packed bytes, not text, so any line expands on its own.
#pragma once

#include <stdint.h>

namespace HelpImageFormat {

constexpr uint8_t LineEnd = 0x00;
constexpr uint8_t LongestRun = 0x1F;
constexpr uint8_t FirstCharacter = 0x20;
constexpr uint8_t LastCharacter = 0x7E;
constexpr uint8_t ReferenceMark = 0x80;
constexpr uint8_t ReferenceLengthBits = 3;
constexpr uint8_t ReferenceLengthMask = (1 << ReferenceLengthBits) - 1;
constexpr uint8_t ShortestReference = 3;
constexpr uint8_t LongestReference = ShortestReference + ReferenceLengthMask;
constexpr uint16_t ReferencePositions = 1 << (15 - ReferenceLengthBits);
// A line the pager takes whole.
constexpr uint16_t WidestLine = 80;
// References within references: each level is one frame of the reader.
constexpr uint8_t DeepestReference = 24;

}  // namespace HelpImageFormat
