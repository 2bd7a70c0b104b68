// The command interpreter's master environment, changed in place.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

struct EnvDescriptor {
  uint16_t Segment;  // 0: no master environment found
  uint16_t Size;     // bytes
  // What SetEnvVar has learnt, so that it clears the free space once and not
  // on every call: every byte from here to the end of the block is 0 (0: not
  // known). Good while nothing but the store writes the block.
  uint16_t ClearFrom = 0;
};

void FindMasterEnv(EnvDescriptor& env);
uint16_t EnvFree(EnvDescriptor env);
LongText GetEnvVar(EnvDescriptor env, TextView name);
bool SetEnvVar(EnvDescriptor& env, TextView name, TextView value);
void DumpEnv(EnvDescriptor env);
