// The help text's reader, a line at a time from the packed image.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"
#include "console/help_image_format.h"

// The usage and reference text, read a line at a time from the start.
extern const uint16_t HelpLineTotal;

// Where the reading stands, and the text it has given (copies are made from
// there). Large: the help path keeps it on its own stack frame.
struct HelpReader {
  // Bits not yet read, from the high bit down, and how many there are.
  uint32_t Bits = 0;
  uint8_t BitCount = 0;
  uint16_t Byte = 0;  // the next byte of the image to take into Bits
  uint16_t Given = 0;
  // Per code word length, where its words end, left-aligned in 16 bits, and
  // where its symbols begin less its first word; per value of the next 8
  // bits, the shortest length a word that begins with them can have.
  struct Limits {
    uint32_t End[HelpImageFormat::LongestCode];
    uint16_t Base[HelpImageFormat::LongestCode];
    uint8_t Shortest;  // the length of the shortest words, less one
  };
  Limits SymbolLimits;
  Limits ClassLimits;
  char Window[HelpImageFormat::WindowSize];
  char Line[HelpImageFormat::WidestLine];
};

// Gives the next line of the text, which stays in the reader until the next call.
TextView NextHelpLine(HelpReader& reader);
