// Walks over the entries of one environment block, bounded by its size.
#include "masterenv/env_block.h"

#include "base/upper_case.h"
#include "hal/machine_access.h"

namespace {

uint8_t BlockByte(EnvDescriptor env, uint16_t offset) {
  return MachineAccess::ReadByte(env.Segment, offset);
}

// Where the entry that begins at `at` (with `first`, its first byte) starts
// to differ from the name: at the name's length when it matches whole. Most
// entries differ at once, so the bytes are read one at a time. A match stays
// inside its entry: a NUL in the name matches nothing, so the removal in
// SetEnvVar never runs past the entry it found.
uint16_t MatchedLength(EnvDescriptor env, uint16_t at, uint8_t first, const LongText& name) {
  uint16_t matched = 0;
  for (uint8_t byte = first; byte != 0 && byte == static_cast<uint8_t>(name[matched]);) {
    ++matched;
    if (matched == name.Length() || at + matched >= env.Size) {
      break;
    }
    byte = BlockByte(env, static_cast<uint16_t>(at + matched));
  }
  return matched;
}

// One walk over the entries; with a name, it stops at the first entry that
// begins with it unless the walk is for Used as well.
EnvScan Walk(EnvDescriptor env, const LongText* name, bool toTheEnd) {
  EnvScan scan = {-1, 0};
  uint16_t at = 0;
  for (uint8_t first; at < env.Size && (first = BlockByte(env, at)) != 0;) {
    uint16_t from = at;
    if (name != nullptr && scan.Position < 0) {
      uint16_t matched = MatchedLength(env, at, first, *name);
      if (matched == name->Length()) {
        scan.Position = at;
        if (!toTheEnd) {
          return scan;
        }
      }
      from = static_cast<uint16_t>(at + matched);
    }
    at = EntryEnd(env, from);
    if (at < env.Size) {
      ++at;
    }
  }
  scan.Used = at;
  return scan;
}

}  // namespace

uint16_t EntryEnd(EnvDescriptor env, uint16_t offset) {
  return MachineAccess::FindByte(env.Segment, offset, static_cast<uint16_t>(env.Size - offset), 0);
}

uint16_t EnvUsed(EnvDescriptor env) {
  return Walk(env, nullptr, true).Used;
}

bool NormaliseEnvName(LongText& name) {
  UpperCase(name);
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
  return Walk(env, &name, false).Position;
}

EnvScan ScanEnv(EnvDescriptor env, const LongText& name) {
  return Walk(env, &name, true);
}
