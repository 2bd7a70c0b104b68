// The master environment: found through INT 2Eh or the parent chain, and
// read, changed, measured and walked in place.
#include "masterenv/master_env.h"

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

// A memory block in the arena ('M' or 'Z') that the PSP owns.
bool BlockOwnedBy(uint16_t block, uint16_t psp) {
  uint16_t mcb = static_cast<uint16_t>(block - 1);
  uint8_t signature = McbSignatureOf(mcb);
  return (signature == McbMiddle || signature == McbLast) && McbOwnerOf(mcb) == psp;
}

// The interpreter's environment: the block its PSP names, when the
// interpreter owns it; with 0 there (MS-DOS 2.x), the block right after its
// own. A resident program that freed its environment, or whose block went to
// another program, still names it: only a block the interpreter owns counts.
bool FindShellEnvironment(uint16_t psp, EnvDescriptor& env) {
  uint16_t environment = MachineAccess::ReadWord(psp, PspEnvironment);
  if (environment == 0) {
    uint16_t nextMcb = static_cast<uint16_t>(psp + McbSizeOf(static_cast<uint16_t>(psp - 1)));
    if (McbSignatureOf(nextMcb) != McbMiddle || McbOwnerOf(nextMcb) != psp) {
      return false;
    }
    environment = static_cast<uint16_t>(nextMcb + 1);
  } else if (!BlockOwnedBy(environment, psp)) {
    return false;
  }
  env.Segment = environment;
  env.Size = BlockSizeBytes(environment);
  return true;
}

// A command interpreter makes itself its own parent; a resident program that
// hooked INT 2Eh has the program that loaded it as its parent.
bool OwnParent(uint16_t psp) {
  return MachineAccess::ReadWord(psp, PspParent) == psp;
}

// The interpreter whose INT 2Eh entry lies in its own PSP segment, as
// MS-DOS's COMMAND.COM has it. Its block is judged as on the parent chain:
// a shell that moved itself to the top of memory (SvarCOM) or was loaded
// high sits in the last block, and a nested COMMAND /C below it must not win.
bool FindThroughInt2e(EnvDescriptor& env) {
  uint16_t psp = MachineAccess::ReadWord(VectorTableSegment, Int2eSegmentOffset);
  if (!BlockOwnedBy(psp, psp) || !OwnParent(psp)) {
    return false;
  }
  return FindShellEnvironment(psp, env);
}

// Shells that hook no INT 2Eh (DOSBox's, some FreeCOM builds), or whose
// vector a resident program took: the first PSP up the parent chain that is
// its own parent is the interpreter.
bool FindThroughParents(EnvDescriptor& env) {
  uint16_t psp = MachineAccess::ProgramSegment();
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
  if (psp == 0 || !BlockOwnedBy(psp, psp)) {
    return false;
  }
  return FindShellEnvironment(psp, env);
}

bool Unterminated(EnvDescriptor env, uint16_t used) {
  return used >= env.Size;
}

// The name as the block stores it; false when there is none to search for.
bool NormalisedName(TextView name, LongText& normalised) {
  if (name.Length == 0) {
    return false;
  }
  normalised.Assign(name);
  return NormaliseEnvName(normalised);
}

// A variable's entry in the block: from Start up to the NUL at End; both 0
// when there is none.
struct EntrySpan {
  bool Found;
  uint16_t Start;
  uint16_t End;
  uint32_t Length() const { return static_cast<uint32_t>(End - Start); }
};

EntrySpan EntryAt(EnvDescriptor env, int32_t position, const LongText& normalised) {
  if (position < 0) {
    return {false, 0, 0};
  }
  auto start = static_cast<uint16_t>(position);
  return {true, start, EntryEnd(env, static_cast<uint16_t>(start + normalised.Length()))};
}

// Whether the block, with the old entry replaced by one of this length, still
// holds every entry and the ending NUL. In 32 bits: a large block must not
// wrap the test around.
bool NewEntryFits(EnvDescriptor env, uint16_t used, const EntrySpan& old, uint32_t newLength) {
  uint32_t extra = old.Found ? 0 : 1;  // a new entry brings its own NUL
  return used + newLength + extra < env.Size + old.Length();
}

// Writes the bytes of the value that differ from those at the offset.
void OverwriteValue(EnvDescriptor env, uint16_t at, TextView value) {
  for (uint16_t i = 0; i < value.Length; ++i, ++at) {
    auto byte = static_cast<uint8_t>(value.Data[i]);
    if (MachineAccess::ReadByte(env.Segment, at) != byte) {
      MachineAccess::WriteByte(env.Segment, at, byte);
    }
  }
}

// Closes the gap of the old entry; returns where the entries now end.
uint16_t RemoveEntry(EnvDescriptor env, const EntrySpan& old, uint16_t used) {
  MachineAccess::MoveBytes(env.Segment, old.Start, static_cast<uint16_t>(old.End + 1),
                           static_cast<uint16_t>(used - old.End - 1));
  return static_cast<uint16_t>(used - (old.Length() + 1));
}

// Writes NAME=value at the offset; returns the offset just past it.
uint16_t AppendEntry(EnvDescriptor env, uint16_t at, const LongText& normalised, TextView value) {
  MachineAccess::WriteBytes(env.Segment, at, normalised.Data(), normalised.Length());
  at = static_cast<uint16_t>(at + normalised.Length());
  MachineAccess::WriteBytes(env.Segment, at, value.Data, value.Length);
  return static_cast<uint16_t>(at + value.Length);
}

// Zeros from the offset to the end of the block: the new entry's NUL, the
// ending NUL and the free space. Everything written before lies below the
// offset; above it the block holds what it held, of which the part from
// ClearFrom on is 0 already.
void ClearFrom(EnvDescriptor& env, uint16_t at) {
  uint16_t dirtyTo = env.ClearFrom == 0 ? env.Size : env.ClearFrom;
  if (dirtyTo > at) {
    MachineAccess::FillBytes(env.Segment, at, static_cast<uint16_t>(dirtyTo - at), 0);
  }
  env.ClearFrom = at;
}

// A variable's value in the block: from From up to the NUL at End; both 0
// when there is no block, no name or no such variable.
struct ValueSpan {
  uint16_t From;
  uint16_t End;
};

ValueSpan FindValue(EnvDescriptor env, TextView name) {
  LongText normalised;
  if (env.Segment == 0 || !NormalisedName(name, normalised)) {
    return {0, 0};
  }
  int32_t position = FindEnvEntry(env, normalised);
  if (position < 0) {
    return {0, 0};
  }
  auto from = static_cast<uint16_t>(position + normalised.Length());
  return {from, EntryEnd(env, from)};
}

}  // namespace

void FindMasterEnv(EnvDescriptor& env) {
  env = {};
  // Each way fills the descriptor only when it finds the block
  // (FindShellEnvironment), so a way that fails leaves it empty.
  if (!FindThroughInt2e(env)) {
    FindThroughParents(env);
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
  ValueSpan span = FindValue(env, name);
  uint16_t length = static_cast<uint16_t>(span.End - span.From);
  if (length == 0) {
    return value;
  }
  if (length > LongText::MaxLength()) {
    length = LongText::MaxLength();
  }
  char held[LongText::MaxLength()];
  MachineAccess::ReadBytes(env.Segment, span.From, held, length);
  value.Assign(TextView(held, length));
  return value;
}

bool HasEnvValue(EnvDescriptor env, TextView name) {
  ValueSpan span = FindValue(env, name);
  return span.End != span.From;
}

bool SetEnvVar(EnvDescriptor& env, TextView name, TextView value) {
  LongText normalised;
  if (env.Segment == 0 || !NormalisedName(name, normalised)) {
    return false;
  }
  EnvScan scan = ScanEnv(env, normalised);
  uint16_t used = scan.Used;
  if (Unterminated(env, used)) {
    return false;  // no ending entry within the block: treated as full
  }
  EntrySpan old = EntryAt(env, scan.Position, normalised);
  // A value of the old one's length goes over it, so that no entry moves, and
  // an unchanged one writes nothing: a shell may hold an entry's offset across
  // the run (SvarCOM reloads itself from the COMSPEC it found before).
  if (old.Found && value.Length != 0 && old.Length() == normalised.Length() + value.Length) {
    OverwriteValue(env, static_cast<uint16_t>(old.Start + normalised.Length()), value);
    return true;
  }
  // An empty value deletes, and that always fits; a refused value leaves the
  // old one in place.
  if (value.Length != 0 &&
      !NewEntryFits(env, used, old, static_cast<uint32_t>(normalised.Length()) + value.Length)) {
    return false;
  }
  uint16_t end = old.Found ? RemoveEntry(env, old, used) : used;
  if (value.Length != 0) {
    end = AppendEntry(env, end, normalised, value);
  }
  ClearFrom(env, end);
  return true;
}

void WalkEnv(EnvDescriptor env, EnvPieceSink sink) {
  if (env.Segment == 0) {
    return;
  }
  uint16_t used = EnvUsed(env);
  char held[LongText::MaxLength()];
  for (uint16_t at = 0; at < used;) {
    uint16_t end = EntryEnd(env, at);
    while (at < end) {
      uint16_t part = static_cast<uint16_t>(end - at);
      if (part > sizeof(held)) {
        part = sizeof(held);
      }
      MachineAccess::ReadBytes(env.Segment, at, held, part);
      at = static_cast<uint16_t>(at + part);
      sink(TextView(held, part), at == end);
    }
    ++at;
    if (at == 0) {
      break;  // past an unterminated block that ends at FFFFh
    }
  }
}
