#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

// The usage and reference text, one entry per line, in order.
extern const TextView HelpLines[];
extern const uint16_t HelpLineTotal;
