// The blocks, PSPs and environments of each kind of shell, and layouts broken on purpose.
#include "platform/host/sim/dos_memory.h"

#include <algorithm>

#include "hal/pc_facts.h"
#include "platform/host/sim/arena_writer.h"

namespace {

using namespace PcFacts;

constexpr uint16_t FirstMcb = 0x0100;
constexpr uint16_t TopOfConventional = 0xA000;
constexpr uint16_t ParagraphBytes = 16;

// DOSBox leaves vector 2Eh pointing into its BIOS; nothing answers there.
constexpr uint16_t DosBoxInt2eSegment = RomSegment;
constexpr uint16_t DosBoxInt2eOffset = 0x1060;
// COMMAND.COM's INT 2Eh entry lies in its resident part, in its PSP segment.
constexpr uint16_t CommandInt2eOffset = 0x0150;

constexpr uint16_t DosBoxShellParagraphs = 0x0010;
constexpr uint16_t CommandResidentParagraphs = 0x00C0;
constexpr uint16_t NestedEnvironmentSize = 128;
// SvarCOM's resident part: under 2 KiB.
constexpr uint16_t SvarComResidentParagraphs = 0x0080;
constexpr uint16_t SvarComEnvironmentSize = 1024;
// Upper memory as JEMMEX gives it; DOS owns the block that links it on.
constexpr uint16_t UpperMemoryFirstMcb = 0xCFFF;
constexpr uint16_t UpperMemoryTop = 0xE000;
constexpr uint16_t DosOwner = 0x0008;
constexpr uint16_t HighEnvironmentSize = 1024;

// After the ending NUL, DOS gives a program a count word and its own path.
constexpr char ProgramPath[] = "C:\\ZEMBRIX.COM";

// A resident kept after INT 21h AH=31h, and its data block.
constexpr uint16_t ResidentParagraphs = 0x0020;
constexpr uint16_t ResidentInt2eOffset = 0x0103;
constexpr uint16_t ResidentDataParagraphs = 2;

// The layout that BuildShell made, kept on the machine it made it on.
struct LaidOutShell : SimulatedDevice {
  DosLayout Layout;
};

LaidOutShell& LaidOutOn(SimulatedPc& pc) {
  std::vector<LaidOutShell*> found = pc.DevicesOf<LaidOutShell>();
  if (!found.empty()) {
    return *found.front();
  }
  auto laidOut = std::make_shared<LaidOutShell>();
  pc.AddDevice(laidOut);
  return *laidOut;
}

// Empty where BuildShell laid out nothing.
DosLayout LaidOutLayout(const SimulatedPc& pc) {
  std::vector<LaidOutShell*> found = pc.DevicesOf<LaidOutShell>();
  return found.empty() ? DosLayout{} : found.front()->Layout;
}

uint16_t ParagraphsFor(uint32_t bytes) {
  return static_cast<uint16_t>((bytes + ParagraphBytes - 1) / ParagraphBytes);
}

bool IsNested(ShellKind kind) {
  return kind == ShellKind::DosBoxNested || kind == ShellKind::MsDosNested ||
         kind == ShellKind::SvarComNested;
}

bool IsSvarCom(ShellKind kind) {
  return kind == ShellKind::SvarCom || kind == ShellKind::SvarComNested;
}

// The kind of the primary shell under a nested one.
ShellKind OuterKind(ShellKind kind) {
  switch (kind) {
    case ShellKind::DosBoxNested:
      return ShellKind::DosBox;
    case ShellKind::MsDosNested:
      return ShellKind::MsDos;
    case ShellKind::SvarComNested:
      return ShellKind::SvarCom;
    default:
      return kind;
  }
}

bool IsDosBox(ShellKind kind) {
  return kind == ShellKind::DosBox || kind == ShellKind::DosBoxNested;
}

ArenaWriter Into(SimulatedPc& pc) {
  return ArenaWriter([&pc](uint32_t linear, const uint8_t* bytes, uint32_t count) {
    pc.PokeBytes(linear, bytes, count);
  });
}

void PokeWord(SimulatedPc& pc, uint16_t segment, uint16_t offset, uint16_t value) {
  Into(pc).Word(segment, offset, value);
}

// Each entry with its NUL, then the ending NUL.
std::string EnvironmentImage(const std::vector<std::string>& entries) {
  std::string image;
  for (const std::string& entry : entries) {
    image += entry;
    image += '\0';
  }
  image += '\0';
  return image;
}

// The bytes from the block's start, then zeros up to its size.
void PokeBlock(SimulatedPc& pc, uint16_t segment, std::string bytes, uint16_t size) {
  bytes.resize(std::max<size_t>(bytes.size(), size), '\0');
  pc.PokeBytes(SimulatedPc::Linear(segment, 0), reinterpret_cast<const uint8_t*>(bytes.data()),
               static_cast<uint32_t>(bytes.size()));
}

void WriteProgramEnvironment(SimulatedPc& pc, uint16_t segment, uint16_t size,
                             const std::vector<std::string>& entries) {
  std::string bytes = EnvironmentImage(entries);
  bytes += std::string("\x01\x00", 2);  // the count word: one string follows
  bytes += ProgramPath;
  PokeBlock(pc, segment, bytes, size);
}

// The program's environment copy and its PSP, the last block of the chain.
void LoadProgram(SimulatedPc& pc, DosArena& arena, uint16_t parent,
                 const std::vector<std::string>& entries, uint8_t signature, DosLayout& layout) {
  uint32_t bytes = EnvironmentBytes(entries) + 2 + sizeof(ProgramPath);
  uint16_t paragraphs = ParagraphsFor(bytes);
  uint16_t environment = arena.NextBlock();
  uint16_t psp = static_cast<uint16_t>(environment + paragraphs + 1);
  arena.Allocate(paragraphs, psp);
  WriteProgramEnvironment(pc, environment, static_cast<uint16_t>(paragraphs * ParagraphBytes),
                          entries);
  arena.AllocateRest(psp, signature);
  WritePsp(pc, psp, parent, environment);
  pc.SetProgramSegment(psp);
  layout.ProgramPsp = psp;
  layout.ProgramEnvironment = environment;
}

// A shell started by another: DOS copies the environment first, then loads it.
void LoadNestedShell(SimulatedPc& pc, DosArena& arena, const ShellSetup& setup, DosLayout& layout) {
  uint16_t paragraphs = ParagraphsFor(setup.EnvironmentSize);
  uint16_t environment = arena.NextBlock();
  uint16_t psp = static_cast<uint16_t>(environment + paragraphs + 1);
  arena.Allocate(paragraphs, psp);
  arena.Allocate(
      setup.Kind == ShellKind::DosBoxNested ? DosBoxShellParagraphs : CommandResidentParagraphs,
      psp);
  // COMMAND.COM and FreeCOM make themselves their own parents; DOSBox's nested
  // shell keeps its caller.
  bool ownParent = setup.Kind != ShellKind::DosBoxNested;
  WritePsp(pc, psp, ownParent ? psp : layout.OuterPsp, environment);
  layout.ShellPsp = psp;
  layout.ShellEnvironment = environment;
  layout.ShellEnvironmentSize = static_cast<uint16_t>(paragraphs * ParagraphBytes);
}

// Loaded by the shell: its environment copy, its PSP, perhaps a data block.
ResidentLayout LoadResident(SimulatedPc& pc, DosArena& arena, uint16_t shell,
                            const ResidentSetup& setup, const std::vector<std::string>& entries) {
  ResidentLayout resident;
  uint16_t paragraphs = ParagraphsFor(EnvironmentBytes(entries));
  resident.Environment = arena.NextBlock();
  resident.Psp = static_cast<uint16_t>(resident.Environment + paragraphs + 1);
  uint16_t environmentOwner = resident.Psp;
  uint16_t named = resident.Environment;
  switch (setup.Environment) {
    case ResidentEnvironment::Own:
      break;
    case ResidentEnvironment::Freed:
      environmentOwner = 0;
      break;
    case ResidentEnvironment::Other:
      environmentOwner = shell;
      break;
    case ResidentEnvironment::None:
      environmentOwner = 0;
      named = 0;
      break;
  }
  arena.Allocate(paragraphs, environmentOwner);
  WriteEnvironment(pc, resident.Environment, static_cast<uint16_t>(paragraphs * ParagraphBytes),
                   entries);
  arena.Allocate(ResidentParagraphs, resident.Psp);
  // Its parent is the shell that loaded it: no resident is its own parent.
  WritePsp(pc, resident.Psp, shell, named);
  if (setup.DataBlock) {
    resident.DataBlock = arena.Allocate(ResidentDataParagraphs, resident.Psp);
    PokeBlock(pc, resident.DataBlock, ResidentData, ResidentDataParagraphs * ParagraphBytes);
  }
  return resident;
}

}  // namespace

const std::string ResidentData("RESIDENT=DATA\0\0", 15);

uint16_t DosArena::Allocate(uint16_t paragraphs, uint16_t owner) {
  uint16_t mcb = Next;
  Pc.MapMemory(static_cast<uint32_t>(mcb) * ParagraphBytes,
               (static_cast<uint32_t>(paragraphs) + 1) * ParagraphBytes, true);
  WriteMcb(Pc, mcb, McbMiddle, owner, paragraphs);
  Next = static_cast<uint16_t>(mcb + paragraphs + 1);
  return static_cast<uint16_t>(mcb + 1);
}

uint16_t DosArena::AllocateRest(uint16_t owner, uint8_t signature) {
  uint16_t segment = Allocate(static_cast<uint16_t>(Top - NextBlock()), owner);
  Pc.Poke(SimulatedPc::Linear(static_cast<uint16_t>(segment - 1), McbSignature), signature);
  return segment;
}

void WriteMcb(SimulatedPc& pc, uint16_t mcb, uint8_t signature, uint16_t owner,
              uint16_t paragraphs) {
  Into(pc).Mcb(mcb, signature, owner, paragraphs);
}

void WritePsp(SimulatedPc& pc, uint16_t psp, uint16_t parent, uint16_t environment) {
  Into(pc).Psp(psp, parent, environment);
}

uint32_t EnvironmentBytes(const std::vector<std::string>& entries) {
  uint32_t bytes = 1;
  for (const std::string& entry : entries) {
    bytes += static_cast<uint32_t>(entry.size()) + 1;
  }
  return bytes;
}

bool WriteEnvironment(SimulatedPc& pc, uint16_t segment, uint16_t size,
                      const std::vector<std::string>& entries) {
  if (EnvironmentBytes(entries) > size) {
    return false;
  }
  PokeBlock(pc, segment, EnvironmentImage(entries), size);
  return true;
}

void SetInt2eVector(SimulatedPc& pc, uint16_t segment, uint16_t offset) {
  Into(pc).Int2eVector(segment, offset);
}

uint16_t DefaultEnvironmentSize(ShellKind kind) {
  switch (kind) {
    case ShellKind::DosBox:
      return 1088;
    case ShellKind::MsDos:
    case ShellKind::MsDosEnvAfter:
      return 256;
    case ShellKind::DosBoxNested:
    case ShellKind::MsDosNested:
    case ShellKind::SvarComNested:
      return NestedEnvironmentSize;
    case ShellKind::SvarCom:
      return SvarComEnvironmentSize;
    case ShellKind::ShellHigh:
      return HighEnvironmentSize;
  }
  return 0;
}

std::vector<std::string> DefaultEnvironment(ShellKind kind) {
  if (IsDosBox(kind)) {
    return {"PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"};
  }
  if (IsSvarCom(kind)) {
    // SvarCOM moves COMSPEC to the end after every program.
    return {"PATH=C:\\SVARDOS", "DOSDIR=C:\\SVARDOS", "COMSPEC=C:\\COMMAND.COM"};
  }
  return {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS", "PROMPT=$P$G"};
}

bool BuildShell(SimulatedPc& pc, const ShellSetup& setup, DosLayout& layout) {
  layout = {};
  LaidOutOn(pc).Layout = {};
  bool dosBox = IsDosBox(setup.Kind);
  ShellKind outerKind = OuterKind(setup.Kind);
  uint16_t outerSize = setup.EnvironmentSize;
  if (IsNested(setup.Kind)) {
    // The parent holds at least what the nested shell was given a copy of.
    outerSize = DefaultEnvironmentSize(outerKind);
    uint16_t needed =
        static_cast<uint16_t>(ParagraphsFor(EnvironmentBytes(setup.Environment)) * ParagraphBytes);
    if (needed > outerSize) {
      outerSize = needed;
    }
  }
  uint16_t outerParagraphs = ParagraphsFor(outerSize);

  // Where the primary shell lies: first in the arena; at the top of
  // conventional memory (SvarCOM: its environment, then its resident part in
  // the last block); or in upper memory, after everything else.
  uint16_t outerPsp = 0;
  uint16_t outerEnvironment = 0;
  uint16_t conventionalTop = TopOfConventional;
  uint8_t conventionalLast = McbLast;
  if (outerKind == ShellKind::SvarCom) {
    outerPsp = static_cast<uint16_t>(TopOfConventional - SvarComResidentParagraphs);
    outerEnvironment = static_cast<uint16_t>(outerPsp - 1 - outerParagraphs);
    conventionalTop = static_cast<uint16_t>(outerEnvironment - 1);
    conventionalLast = McbMiddle;
    DosArena top(pc, conventionalTop);
    top.Allocate(outerParagraphs, outerPsp);
    top.AllocateRest(outerPsp);
  } else if (outerKind == ShellKind::ShellHigh) {
    conventionalTop = static_cast<uint16_t>(TopOfConventional - 1);
    conventionalLast = McbMiddle;
    WriteMcb(pc, conventionalTop, McbMiddle, DosOwner,
             static_cast<uint16_t>(UpperMemoryFirstMcb - TopOfConventional));
    DosArena upper(pc, UpperMemoryFirstMcb, UpperMemoryTop);
    outerPsp = upper.NextBlock();
    upper.Allocate(CommandResidentParagraphs, outerPsp);
    outerEnvironment = upper.Allocate(outerParagraphs, outerPsp);
    upper.AllocateRest(0);
  }
  DosArena arena(pc, FirstMcb, conventionalTop);
  if (outerPsp == 0) {
    outerPsp = arena.NextBlock();
    arena.Allocate(dosBox ? DosBoxShellParagraphs : CommandResidentParagraphs, outerPsp);
    outerEnvironment = arena.Allocate(outerParagraphs, outerPsp);
  }
  bool environmentInPsp = setup.Kind != ShellKind::MsDosEnvAfter;
  // The primary shell is its own parent.
  WritePsp(pc, outerPsp, outerPsp, environmentInPsp ? outerEnvironment : 0);
  layout.OuterPsp = outerPsp;
  layout.OuterEnvironment = outerEnvironment;
  layout.OuterEnvironmentSize = static_cast<uint16_t>(outerParagraphs * ParagraphBytes);
  layout.ShellPsp = outerPsp;
  layout.ShellEnvironment = outerEnvironment;
  layout.ShellEnvironmentSize = layout.OuterEnvironmentSize;

  if (IsNested(setup.Kind)) {
    LoadNestedShell(pc, arena, setup, layout);
  }
  // A block too small for even the ending NUL is a broken layout on purpose:
  // it stays empty.
  if (layout.OuterEnvironmentSize != 0 &&
      !WriteEnvironment(pc, outerEnvironment, layout.OuterEnvironmentSize, setup.Environment)) {
    return false;
  }
  if (IsNested(setup.Kind) && layout.ShellEnvironmentSize != 0 &&
      !WriteEnvironment(pc, layout.ShellEnvironment, layout.ShellEnvironmentSize,
                        setup.Environment)) {
    return false;
  }
  // A nested COMMAND /C that hooks nothing leaves INT 2Eh with the primary shell.
  bool outerHoldsInt2e = setup.Kind == ShellKind::SvarComNested;
  if (dosBox) {
    SetInt2eVector(pc, DosBoxInt2eSegment, DosBoxInt2eOffset);
  } else {
    SetInt2eVector(pc, outerHoldsInt2e ? layout.OuterPsp : layout.ShellPsp, CommandInt2eOffset);
  }
  for (const ResidentSetup& resident : setup.Residents) {
    layout.Residents.push_back(
        LoadResident(pc, arena, layout.ShellPsp, resident, setup.Environment));
    if (resident.HooksInt2e) {
      SetInt2eVector(pc, layout.Residents.back().Psp, ResidentInt2eOffset);
    }
  }
  LoadProgram(pc, arena, layout.ShellPsp, setup.Environment, conventionalLast, layout);
  bool outerIsMaster = dosBox || outerHoldsInt2e;
  layout.MasterPsp = outerIsMaster ? layout.OuterPsp : layout.ShellPsp;
  layout.MasterEnvironment = outerIsMaster ? layout.OuterEnvironment : layout.ShellEnvironment;
  layout.MasterEnvironmentSize =
      outerIsMaster ? layout.OuterEnvironmentSize : layout.ShellEnvironmentSize;
  LaidOutOn(pc).Layout = layout;
  return true;
}

void BreakLayout(SimulatedPc& pc, const DosLayout& layout, LayoutFault fault) {
  uint16_t masterMcb = static_cast<uint16_t>(layout.MasterPsp - 1);
  switch (fault) {
    case LayoutFault::None:
      break;
    case LayoutFault::Signature:
      pc.Poke(SimulatedPc::Linear(masterMcb, McbSignature), 0x00);
      break;
    case LayoutFault::Owner:
      PokeWord(pc, masterMcb, McbOwner, static_cast<uint16_t>(layout.MasterPsp + 1));
      break;
    case LayoutFault::ParentLoop:
      PokeWord(pc, layout.OuterPsp, PspParent, layout.ProgramPsp);
      break;
    case LayoutFault::NoEndingNul: {
      uint32_t used = EnvironmentBytes(ReadEnvironmentEntries(
                          pc, {layout.MasterEnvironment, layout.MasterEnvironmentSize})) -
                      1;
      for (uint32_t at = used; at < layout.MasterEnvironmentSize; ++at) {
        pc.Poke(SimulatedPc::Linear(layout.MasterEnvironment, static_cast<uint16_t>(at)), 'X');
      }
      break;
    }
  }
}

ShellBlock BatchShellBlock(const SimulatedPc& pc) {
  DosLayout layout = LaidOutLayout(pc);
  return {layout.ShellEnvironment, layout.ShellEnvironmentSize};
}

ShellBlock MasterShellBlock(const SimulatedPc& pc) {
  DosLayout layout = LaidOutLayout(pc);
  return {layout.MasterEnvironment, layout.MasterEnvironmentSize};
}

std::vector<std::string> ReadEnvironmentEntries(const SimulatedPc& pc, ShellBlock block) {
  std::vector<std::string> entries;
  uint32_t at = 0;
  while (at < block.Size) {
    std::string entry;
    while (at < block.Size) {
      uint8_t byte = pc.Read(SimulatedPc::Linear(block.Segment, static_cast<uint16_t>(at)));
      ++at;
      if (byte == 0) {
        break;
      }
      entry += static_cast<char>(byte);
    }
    if (entry.empty()) {
      break;
    }
    entries.push_back(entry);
  }
  return entries;
}
