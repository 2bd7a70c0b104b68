#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

// The usage and reference text, read a line at a time from the start.
extern const uint16_t HelpLineTotal;

// Gives the line that starts at position and moves position to the next one;
// position 0 is the first line.
void NextHelpLine(uint16_t& position, LineText& line);
