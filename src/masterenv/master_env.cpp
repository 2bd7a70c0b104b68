#include "masterenv/master_env.h"

#include "console/text_file.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "masterenv/env_block.h"

namespace {

using namespace PcFacts;

constexpr uint8_t MostParentSteps = 32;

uint8_t McbSignatureOf(uint16_t mcb) {
  return MachineAccess::ReadByte(mcb, McbSignature);
}
uint16_t McbOwnerOf(uint16_t mcb) {
  return MachineAccess::ReadWord(mcb, McbOwner);
}
uint16_t McbSizeOf(uint16_t mcb) {
  return MachineAccess::ReadWord(mcb, McbSize);
}

uint16_t BlockSizeBytes(uint16_t environment) {
  return static_cast<uint16_t>(McbSizeOf(static_cast<uint16_t>(environment - 1)) << 4);
}

// The interpreter whose INT 2Eh entry lies in its own PSP segment, as
// MS-DOS's COMMAND.COM has it.
bool FindThroughInt2e(EnvDescriptor& env) {
  uint16_t psp = MachineAccess::ReadWord(VectorTableSegment, Int2eSegmentOffset);
  uint16_t ownMcb = static_cast<uint16_t>(psp - 1);
  if (McbSignatureOf(ownMcb) != McbMiddle || McbOwnerOf(ownMcb) != psp) {
    return false;
  }
  uint16_t environment = MachineAccess::ReadWord(psp, PspEnvironment);
  if (environment == 0) {
    // The block right after the interpreter's own.
    uint16_t nextMcb = static_cast<uint16_t>(psp + McbSizeOf(ownMcb));
    if (McbSignatureOf(nextMcb) != McbMiddle || McbOwnerOf(nextMcb) != psp) {
      return false;
    }
    environment = static_cast<uint16_t>(nextMcb + 1);
  }
  env.Segment = environment;
  env.Size = BlockSizeBytes(environment);
  return true;
}

uint16_t OwnPsp() {
  RegisterSet in;
  in.SetAH(DosGetPsp);
  return MachineAccess::CallInterrupt(DosInterrupt, in).BX;
}

// Shells that hook no INT 2Eh (DOSBox's, some FreeCOM builds): the first PSP
// up the parent chain that is its own parent is the interpreter.
bool FindThroughParents(EnvDescriptor& env) {
  uint16_t psp = OwnPsp();
  for (uint8_t step = 0; psp != 0; ++step) {
    uint16_t parent = MachineAccess::ReadWord(psp, PspParent);
    if (parent == psp) {
      break;
    }
    if (step == MostParentSteps) {
      return false;
    }
    psp = parent;
  }
  if (psp == 0) {
    return false;
  }
  uint16_t ownMcb = static_cast<uint16_t>(psp - 1);
  uint8_t signature = McbSignatureOf(ownMcb);
  if ((signature != McbMiddle && signature != McbLast) || McbOwnerOf(ownMcb) != psp) {
    return false;
  }
  uint16_t environment = MachineAccess::ReadWord(psp, PspEnvironment);
  if (environment == 0 || McbOwnerOf(static_cast<uint16_t>(environment - 1)) != psp) {
    return false;
  }
  env.Segment = environment;
  env.Size = BlockSizeBytes(environment);
  return true;
}

bool Unterminated(EnvDescriptor env, uint16_t used) {
  return used >= env.Size;
}

}  // namespace

void FindMasterEnv(EnvDescriptor& env) {
  env = {};
  if (!FindThroughInt2e(env)) {
    env = {};
    if (!FindThroughParents(env)) {
      env = {};
    }
  }
}

uint16_t EnvFree(EnvDescriptor env) {
  if (env.Segment == 0) {
    return 0;
  }
  uint16_t used = EnvUsed(env);
  return Unterminated(env, used) ? 0 : static_cast<uint16_t>(env.Size - used - 1);
}

LongText GetEnvVar(EnvDescriptor env, TextView name) {
  LongText value;
  if (env.Segment == 0 || name.Length == 0) {
    return value;
  }
  LongText normalised;
  normalised.Assign(name);
  if (!NormaliseEnvName(normalised)) {
    return value;
  }
  int32_t position = FindEnvEntry(env, normalised);
  if (position < 0) {
    return value;
  }
  auto from = static_cast<uint16_t>(position + normalised.Length());
  uint16_t length = static_cast<uint16_t>(EntryEnd(env, from) - from);
  if (length > LongText::MaxLength()) {
    length = LongText::MaxLength();
  }
  char held[LongText::MaxLength()];
  MachineAccess::ReadBytes(env.Segment, from, held, length);
  value.Assign(TextView(held, length));
  return value;
}

bool SetEnvVar(EnvDescriptor& env, TextView name, TextView value) {
  if (env.Segment == 0 || name.Length == 0) {
    return false;
  }
  LongText normalised;
  normalised.Assign(name);
  if (!NormaliseEnvName(normalised)) {
    return false;
  }
  EnvScan scan = ScanEnv(env, normalised);
  uint16_t used = scan.Used;
  if (Unterminated(env, used)) {
    return false;  // no ending entry within the block: treated as full
  }
  int32_t position = scan.Position;
  bool found = position >= 0;
  uint16_t pos = found ? static_cast<uint16_t>(position) : 0;
  uint16_t oldEnd = 0;
  uint32_t oldLength = 0;
  uint32_t extra = 1;
  if (found) {
    oldEnd = EntryEnd(env, static_cast<uint16_t>(pos + normalised.Length()));
    oldLength = static_cast<uint32_t>(oldEnd - pos);
    extra = 0;
  }
  uint32_t newLength = static_cast<uint32_t>(normalised.Length()) + value.Length;
  // In 32 bits: a large block must not wrap the test around.
  if (value.Length != 0 && !(used + newLength + extra < env.Size + oldLength)) {
    return false;
  }
  uint16_t write = used;
  if (found) {
    MachineAccess::MoveBytes(env.Segment, pos, static_cast<uint16_t>(oldEnd + 1),
                             static_cast<uint16_t>(used - oldEnd - 1));
    write = static_cast<uint16_t>(used - (oldLength + 1));
  }
  if (value.Length != 0) {
    MachineAccess::WriteBytes(env.Segment, write, normalised.Data(), normalised.Length());
    write = static_cast<uint16_t>(write + normalised.Length());
    MachineAccess::WriteBytes(env.Segment, write, value.Data, value.Length);
    write = static_cast<uint16_t>(write + value.Length);
  }
  // Everything written above lies below `write`; from there on the block
  // holds what it held before, of which the part from ClearFrom on is 0.
  uint16_t dirtyTo = env.ClearFrom == 0 ? env.Size : env.ClearFrom;
  if (dirtyTo > write) {
    MachineAccess::FillBytes(env.Segment, write, static_cast<uint16_t>(dirtyTo - write), 0);
  }
  env.ClearFrom = write;
  return true;
}

void DumpEnv(EnvDescriptor env) {
  if (env.Segment == 0) {
    return;
  }
  StdOutput.WriteLine();
  uint16_t used = EnvUsed(env);
  char held[LongText::MaxLength()];
  for (uint16_t at = 0; at < used;) {
    uint16_t end = EntryEnd(env, at);
    while (at < end) {  // an entry longer than the buffer goes out in pieces
      uint16_t part = static_cast<uint16_t>(end - at);
      if (part > sizeof(held)) {
        part = sizeof(held);
      }
      MachineAccess::ReadBytes(env.Segment, at, held, part);
      StdOutput.Write(TextView(held, part));
      at = static_cast<uint16_t>(at + part);
    }
    StdOutput.WriteLine();
    ++at;
  }
  StdOutput.WriteLine();
  StdOutput.Write("Bytes free: ");
  StdOutput.WriteDecimal(EnvFree(env));
  StdOutput.WriteLine();
}
