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
  uint16_t Position = 0;  // the next bit of the image
  uint16_t Distance = 0;  // the last copy's, which the next may repeat
  uint16_t Given = 0;
  char Window[HelpImageFormat::WindowSize];
};

// Gives the next line of the text, which stays in the reader until the next call.
TextView NextHelpLine(HelpReader& reader);
