// The DOS program's software interrupts, all through one routine
// (interrupt_call.S), and its own segment.
#pragma once

#include <stdint.h>

#include "hal/pc_layout.h"
#include "hal/register_set.h"

// Arguments on the stack, whatever the compiler passes in registers elsewhere.
extern "C" __attribute__((regparm(0))) void DosInterruptCall(uint32_t vector, const RegisterSet* in,
                                                             RegisterSet* out);

// The registers go in from the record and come back in it: DosInterruptCall
// reads them all before it writes any.
inline void RaiseInterrupt(uint8_t vector, RegisterSet& registers) {
  DosInterruptCall(vector, &registers, &registers);
}

// The program's own segment (CS = DS = ES = SS in a .COM).
inline uint16_t OwnSegment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}
