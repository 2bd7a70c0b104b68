// The probes' software interrupts, all through one record in static storage.
#pragma once

#include <stdint.h>

#include "hal/register_set.h"

// Raises the interrupt with AX and BX as given, every other register 0 and
// the carry set; the answer holds until the next call.
const RegisterSet& ProbeCall(uint8_t vector, uint16_t ax, uint16_t bx = 0);
