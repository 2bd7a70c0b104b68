#include "masterenv/env_block.h"

#include "hal/machine_access.h"

namespace {

uint8_t BlockByte(EnvDescriptor env, uint16_t offset) {
  return MachineAccess::ReadByte(env.Segment, offset);
}

// Offset of the NUL that ends the entry holding 'offset', or Size when the
// block ends first.
uint16_t EntryEnd(EnvDescriptor env, uint16_t offset) {
  while (offset < env.Size && BlockByte(env, offset) != 0) {
    ++offset;
  }
  return offset;
}

}  // namespace

uint16_t EnvUsed(EnvDescriptor env) {
  uint16_t at = 0;
  while (at < env.Size && BlockByte(env, at) != 0) {
    at = EntryEnd(env, at);
    if (at < env.Size) {
      ++at;
    }
  }
  return at;
}

bool NormaliseEnvName(LongText& name) {
  for (uint16_t i = 0; i < name.Length(); ++i) {
    name.SetChar(i, UpperCaseChar(name[i]));
  }
  if (!name.Empty() && name[name.Length() - 1] == '=') {
    return true;
  }
  if (name.Length() == LongText::MaxLength()) {
    return false;
  }
  name.Append('=');
  return true;
}

int32_t FindEnvEntry(EnvDescriptor env, LongText& name) {
  uint16_t at = 0;
  while (at < env.Size && BlockByte(env, at) != 0) {
    // A match stays inside its entry: a NUL in the name matches nothing, so
    // the removal in SetEnvVar never runs past the entry it found.
    uint16_t matched = 0;
    while (matched < name.Length() && at + matched < env.Size) {
      uint8_t byte = BlockByte(env, static_cast<uint16_t>(at + matched));
      if (byte == 0 || byte != static_cast<uint8_t>(name[matched])) {
        break;
      }
      ++matched;
    }
    if (matched == name.Length()) {
      return at;
    }
    at = EntryEnd(env, static_cast<uint16_t>(at + matched));
    if (at < env.Size) {
      ++at;
    }
  }
  return -1;
}
