// The command interpreter's master environment, changed in place.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

struct EnvDescriptor {
  uint16_t Segment;  // 0: no master environment found
  uint16_t Size;     // bytes
};

void FindMasterEnv(EnvDescriptor& env);
uint16_t EnvFree(EnvDescriptor env);
LongText GetEnvVar(EnvDescriptor env, TextView name);
bool SetEnvVar(EnvDescriptor env, TextView name, TextView value);
void DumpEnv(EnvDescriptor env);
