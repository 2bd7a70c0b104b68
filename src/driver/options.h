// The command line's options and the tests the driver makes on its arguments.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"
#include "base/option_set.h"

// The run's one option set, filled by ParseOptions and handed to the classifications.
extern OptionSet Options;

// Arguments as the process received them, split at blanks; 1-based.
struct ArgumentSource {
  uint8_t (*Count)();
  void (*Read)(uint8_t index, LongText& text);
};

// True when the first argument, upper-cased, is exactly "NP".
bool NoPauseRequested(const ArgumentSource& arguments);
// True without arguments or with "/?" alone, DOS's way of asking for help.
bool HelpRequested(const ArgumentSource& arguments);

void ParseOptions(OptionSet& options, const ArgumentSource& arguments);

// Reads the forced test level from the leftover text (which it changes).
void ReadEdebugLevel(LineText& text, uint16_t& level);
