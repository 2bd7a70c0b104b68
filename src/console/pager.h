// The pager that the help text goes through.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

struct PagerContext {
  uint8_t NoPause;
  uint8_t LastKey;
};

// Writes one line (its first 80 characters) to the standard Output, stopping
// first when forced or when a key is waiting. Esc at a stop ends the program.
void PageLine(PagerContext& context, TextView text, bool force, int16_t& lineCount);
