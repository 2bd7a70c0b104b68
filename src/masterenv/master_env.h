// The command interpreter's master environment, changed in place.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"
#include "masterenv/env_block.h"

void FindMasterEnv(EnvDescriptor& env);
uint16_t EnvFree(EnvDescriptor env);
LongText GetEnvVar(EnvDescriptor env, TextView name);
// Whether GetEnvVar would give a value that is not empty, without the copy.
bool HasEnvValue(EnvDescriptor env, TextView name);
bool SetEnvVar(EnvDescriptor& env, TextView name, TextView value);

// Hands the entries before the ending one to the sink in order, each in
// pieces of at most LongText::MaxLength() bytes (an entry may be longer);
// entryEnds marks an entry's last piece. No piece is empty; a block not found
// has no entries.
using EnvPieceSink = void (*)(TextView piece, bool entryEnds);
void WalkEnv(EnvDescriptor env, EnvPieceSink sink);
