#pragma once

#include <stdint.h>

#include "hal/register_set.h"

// Arguments on the stack, whatever the compiler passes in registers elsewhere.
extern "C" __attribute__((regparm(0))) void DosInterruptCall(uint32_t vector, const RegisterSet* in,
                                                             RegisterSet* out);

// Offsets that interrupt_call.S relies on.
static_assert(__builtin_offsetof(RegisterSet, AX) == 0);
static_assert(__builtin_offsetof(RegisterSet, BX) == 2);
static_assert(__builtin_offsetof(RegisterSet, CX) == 4);
static_assert(__builtin_offsetof(RegisterSet, DX) == 6);
static_assert(__builtin_offsetof(RegisterSet, DI) == 8);
static_assert(__builtin_offsetof(RegisterSet, ES) == 10);
static_assert(__builtin_offsetof(RegisterSet, Carry) == 12);
static_assert(__builtin_offsetof(RegisterSet, Flags) == 14);

inline RegisterSet RaiseInterrupt(uint8_t vector, const RegisterSet& in) {
  RegisterSet out;
  DosInterruptCall(vector, &in, &out);
  return out;
}

// The program's own segment (CS = DS = ES = SS in a .COM).
inline uint16_t OwnSegment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}
