// Scans inside one environment block, all through the machine access
// interface and all bounded by the block's size.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

// An environment block as found, and what the store knows of it.
struct EnvDescriptor {
  uint16_t Segment;  // 0: no master environment found
  uint16_t Size;     // bytes
  // What SetEnvVar has learnt, so that it clears the free space once and not
  // on every call: every byte from here to the end of the block is 0 (0: not
  // known). Good while nothing but the store writes the block.
  uint16_t ClearFrom = 0;
};

// Offset of the NUL that ends the entry holding offset, or Size when the
// block ends first.
uint16_t EntryEnd(EnvDescriptor env, uint16_t offset);

// Offset of the ending empty entry; a block without one within its size counts
// as full, and Used is then Size.
uint16_t EnvUsed(EnvDescriptor env);

// Upper-cases the name and appends '=' unless it ends with one. False when the
// result does not fit in 255 characters.
bool NormaliseEnvName(LongText& name);

// Offset of the first entry that begins with the normalised name, or -1.
// Wider than an offset: a large block has entries past 32767.
int32_t FindEnvEntry(EnvDescriptor env, LongText& name);

// FindEnvEntry and EnvUsed of a normalised name in one walk over the block.
struct EnvScan {
  int32_t Position;
  uint16_t Used;
};
EnvScan ScanEnv(EnvDescriptor env, const LongText& name);
