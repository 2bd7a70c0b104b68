// The input, in the order it is read: the first header (0100h + 8 x byte);
// the programs between the last shell and ZEMBRIX (byte: bit 7 set gives 30
// to 33, else 0 to 3); the primary shell (flags: bits 0-1 layout, bit 2 hooks
// INT 2Eh, bits 3-4 where it lies; its PSP block; its environment's size and
// contents); the count of
// items (0 to 8) and each item (kind byte, then its own fields, see Item());
// where an unhooked vector points; whether the master environment moves to
// a last block of FFFFh paragraphs; ZEMBRIX's environment. A size is a mode
// byte and perhaps more (Paragraphs()); contents are a flags byte (bit 0:
// no ending NUL in the whole block), a length byte and the bytes.
#include "support/arena_generator.h"

#include <algorithm>
#include <cstdio>

#include "hal/pc_facts.h"
#include "platform/host/sim/arena_writer.h"
#include "support/byte_reader.h"

namespace {

using namespace PcFacts;

constexpr uint16_t TopOfConventional = 0xA000;
constexpr uint16_t ParagraphBytes = 16;
constexpr uint16_t PspParagraphs = 0x10;
constexpr uint16_t ProgramParagraphs = 0x1000;  // a .COM's 64 KiB
constexpr uint16_t LargestEnvironment = 0x800;  // 32 KB, DOS's limit
constexpr uint16_t OddParagraphs = 0xFFFF;
constexpr uint16_t Int2eHandlerOffset = 0x0100;
// Where a vector that nobody hooked points: the BIOS, or the kernel below the arena.
constexpr uint16_t KernelSegment = 0x0070;
constexpr uint16_t LowestFirstMcb = 0x0100;
// The parent walk goes this many steps up at most (the README's limit).
constexpr uint32_t MostParentSteps = 32;
// The most an item takes: an environment, a PSP block and a data block.
constexpr uint16_t LargestItem = 3 * LargestEnvironment + 2 * (PspParagraphs + 0x100);
constexpr uint8_t MostItems = 8;
// Upper memory as a memory manager gives it, linked on from the conventional
// arena's last block through a block DOS owns.
constexpr uint16_t UpperFirstMcb = 0xCFFF;
constexpr uint16_t UpperTop = 0xF000;
constexpr uint16_t DosOwner = 0x0008;

// Where the primary shell lies: first in the arena; at the top of
// conventional memory, its environment and then its PSP in the last block, as
// SvarCOM moves itself; or in upper memory, after everything else (SHELLHIGH).
enum class Placement : uint8_t { Low, Top, Upper };
constexpr uint8_t PlacementKinds = 3;

enum class EnvironmentWord : uint8_t { Own, Freed, Another, Zero, Anywhere };
constexpr uint8_t EnvironmentWordKinds = 5;

struct ShellRecord {
  uint16_t Psp;
  uint16_t Environment;  // the block, whatever PSP:2Ch holds
  bool WordIsZero;       // the DOS 2.x layout: the block right after the PSP's
};

class Builder {
 public:
  Builder(const uint8_t* data, size_t size, ArenaMemory& memory)
      : In(data, size),
        Memory(memory),
        Writer([&memory](uint32_t linear, const uint8_t* bytes, uint32_t count) {
          memory.Write(linear, bytes, count);
        }) {}

  GeneratedArena Build() {
    Arena.FirstMcb = static_cast<uint16_t>(LowestFirstMcb + In.Byte() * 8);
    Next = Arena.FirstMcb;
    uint8_t between = In.Byte();
    // A walk longer than the search may go, now and then.
    uint16_t others = (between & 0x80) != 0 ? static_cast<uint16_t>(30 + (between >> 2) % 4)
                                            : static_cast<uint16_t>(between % 4);
    Reserve = static_cast<uint16_t>(ProgramParagraphs + 0x40 + others * 0x30);

    PrimaryShell();
    uint8_t items = In.Byte() % (MostItems + 1);
    for (uint8_t i = 0; i < items && Room() >= LargestItem; ++i) {
      Item();
    }
    for (uint16_t i = 0; i < others; ++i) {
      OtherProgram();
    }
    uint8_t fallback = In.Byte();
    bool oddLast = (In.Byte() & 1) != 0;

    uint16_t programEnvironment = NextBlock();
    uint16_t environmentParagraphs = static_cast<uint16_t>(1 + In.Byte() % 16);
    uint16_t program = static_cast<uint16_t>(programEnvironment + environmentParagraphs + 1);
    Allocate(environmentParagraphs, program, ArenaRole::ProgramEnvironment);
    Contents(programEnvironment, environmentParagraphs);
    AddPsp(program, Innermost, programEnvironment, false, false);
    Arena.ProgramPsp = program;

    const ShellRecord* master = Answer(program);
    if (master != nullptr && oddLast && !master->WordIsZero && Top == TopOfConventional) {
      // The shell moved its environment to a block at the top: the last one,
      // as long as its header says.
      Allocate(ProgramParagraphs, program, ArenaRole::ProgramPsp);
      SetOwner(master->Environment, 0);
      uint16_t moved = NextBlock();
      Allocate(OddParagraphs, master->Psp, ArenaRole::ShellEnvironment, McbLast);
      Contents(moved, OddParagraphs);
      Writer.Word(master->Psp, PspEnvironment, moved);
      PspOf(master->Psp).Environment = moved;
      SetMaster(moved, OddParagraphs);
    } else {
      Allocate(static_cast<uint16_t>(Top - NextBlock()), program, ArenaRole::ProgramPsp,
               Top == TopOfConventional ? McbLast : McbMiddle);
      if (master != nullptr) {
        SetMaster(master->Environment, BlockAt(master->Environment).Paragraphs);
      }
    }
    // A shell at the top or in upper memory was laid out first.
    std::sort(Arena.Blocks.begin(), Arena.Blocks.end(),
              [](const ArenaBlock& a, const ArenaBlock& b) { return a.Segment < b.Segment; });

    uint16_t vector = Hooker != 0 ? Hooker : FallbackVector(fallback);
    Writer.Int2eVector(vector, Int2eHandlerOffset);
    Arena.Int2eSegment = vector;
    return Arena;
  }

 private:
  uint16_t NextBlock() const { return static_cast<uint16_t>(Next + 1); }
  uint16_t Room() const {
    uint32_t used = static_cast<uint32_t>(Next) + Reserve;
    return used >= Top ? 0 : static_cast<uint16_t>(Top - used);
  }

  void WriteHeader(uint16_t segment, uint8_t signature, uint16_t owner, uint16_t paragraphs) {
    Writer.Mcb(static_cast<uint16_t>(segment - 1), signature, owner, paragraphs);
  }

  uint16_t Allocate(uint16_t paragraphs, uint16_t owner, ArenaRole role,
                    uint8_t signature = McbMiddle) {
    uint16_t segment = NextBlock();
    Memory.Claim(static_cast<uint32_t>(Next) << 4,
                 (static_cast<uint32_t>(paragraphs) + 1) * ParagraphBytes);
    WriteHeader(segment, signature, owner, paragraphs);
    Arena.Blocks.push_back({segment, paragraphs, owner, signature, role});
    Next = static_cast<uint16_t>(segment + paragraphs);
    return segment;
  }

  // A block whose header lies at mcb, out of the arena's order.
  uint16_t AllocateAt(uint16_t mcb, uint16_t paragraphs, uint16_t owner, ArenaRole role,
                      uint8_t signature) {
    uint16_t saved = Next;
    Next = mcb;
    uint16_t segment = Allocate(paragraphs, owner, role, signature);
    Next = saved;
    return segment;
  }

  ArenaBlock& BlockAt(uint16_t segment) {
    return *std::find_if(Arena.Blocks.begin(), Arena.Blocks.end(),
                         [segment](const ArenaBlock& b) { return b.Segment == segment; });
  }
  void SetOwner(uint16_t segment, uint16_t owner) {
    ArenaBlock& block = BlockAt(segment);
    block.Owner = owner;
    block.Role = owner == 0 ? ArenaRole::Free : block.Role;
    WriteHeader(segment, block.Signature, owner, block.Paragraphs);
  }

  ArenaPsp& PspOf(uint16_t segment) {
    return *std::find_if(Arena.Psps.begin(), Arena.Psps.end(),
                         [segment](const ArenaPsp& p) { return p.Segment == segment; });
  }
  void AddPsp(uint16_t psp, uint16_t parent, uint16_t environment, bool shell, bool hooks) {
    Writer.Psp(psp, parent, environment);
    Arena.Psps.push_back({psp, parent, environment, shell, hooks});
    if (hooks) {
      Hooker = psp;
    }
  }

  // 0 to 32 KB, the small sizes most often.
  uint16_t Paragraphs() {
    uint8_t mode = In.Byte();
    switch (mode % 8) {
      case 0:
        return 0;
      case 4:
        return static_cast<uint16_t>(In.Word() % (LargestEnvironment + 1));
      case 5:
        return LargestEnvironment;
      case 6:
        return static_cast<uint16_t>(1 + In.Byte());
      case 7:
        return static_cast<uint16_t>(mode >> 3);
      default:
        return static_cast<uint16_t>(1 + (mode >> 3));
    }
  }

  // Entries from the input and the ending NUL, or, unterminated, the whole
  // block without a NUL.
  void Contents(uint16_t segment, uint16_t paragraphs) {
    uint8_t flags = In.Byte();
    std::string text = In.Bytes(In.Byte());
    uint32_t size = static_cast<uint16_t>(paragraphs << 4);  // FFFFh paragraphs: FFF0h bytes
    std::string bytes;
    if ((flags & 1) != 0) {
      std::replace(text.begin(), text.end(), '\0', 'X');
      if (text.empty()) {
        text.assign(1, 'X');
      }
      while (bytes.size() < size) {
        bytes.append(text);
      }
    } else {
      bytes.assign(text);
      bytes.append(2, '\0');
    }
    bytes.resize(std::min<size_t>(bytes.size(), size));
    Memory.Write(static_cast<uint32_t>(segment) << 4,
                 reinterpret_cast<const uint8_t*>(bytes.data()),
                 static_cast<uint32_t>(bytes.size()));
  }

  uint16_t PspBlock() { return static_cast<uint16_t>(PspParagraphs + In.Byte()); }

  // The shell that boots: MS-DOS's layout (its PSP, then the block PSP:2Ch
  // names), DOS 2.x's (PSP:2Ch 0, the block right after), or the
  // environment ahead of the PSP, as EXEC lays a program out.
  void PrimaryShell() {
    uint8_t flags = In.Byte();
    uint8_t layout = (flags & 3) % 3;
    bool hooks = (flags & 4) != 0;
    auto placement = static_cast<Placement>(((flags >> 3) & 3) % PlacementKinds);
    uint16_t pspParagraphs = PspBlock();
    uint16_t environmentParagraphs = Paragraphs();
    uint16_t psp = 0;
    uint16_t environment = 0;
    if (placement == Placement::Top) {
      psp = static_cast<uint16_t>(TopOfConventional - pspParagraphs);
      environment = static_cast<uint16_t>(psp - 1 - environmentParagraphs);
      Top = static_cast<uint16_t>(environment - 1);
      AllocateAt(Top, environmentParagraphs, psp, ArenaRole::ShellEnvironment, McbMiddle);
      AllocateAt(static_cast<uint16_t>(psp - 1), pspParagraphs, psp, ArenaRole::ShellPsp, McbLast);
      layout = 0;
    } else if (placement == Placement::Upper) {
      Top = static_cast<uint16_t>(TopOfConventional - 1);
      AllocateAt(Top, static_cast<uint16_t>(UpperFirstMcb - TopOfConventional), DosOwner,
                 ArenaRole::DosLink, McbMiddle);
      psp = static_cast<uint16_t>(UpperFirstMcb + 1);
      AllocateAt(UpperFirstMcb, pspParagraphs, psp, ArenaRole::ShellPsp, McbMiddle);
      environment = static_cast<uint16_t>(psp + pspParagraphs + 1);
      AllocateAt(static_cast<uint16_t>(environment - 1), environmentParagraphs, psp,
                 ArenaRole::ShellEnvironment, McbMiddle);
      uint16_t rest = static_cast<uint16_t>(environment + environmentParagraphs + 1);
      AllocateAt(static_cast<uint16_t>(rest - 1), static_cast<uint16_t>(UpperTop - rest), 0,
                 ArenaRole::Free, McbLast);
      layout = 0;
    } else if (layout == 2) {
      environment = NextBlock();
      psp = static_cast<uint16_t>(environment + environmentParagraphs + 1);
      Allocate(environmentParagraphs, psp, ArenaRole::ShellEnvironment);
      Allocate(pspParagraphs, psp, ArenaRole::ShellPsp);
    } else {
      psp = NextBlock();
      Allocate(pspParagraphs, psp, ArenaRole::ShellPsp);
      environment = Allocate(environmentParagraphs, psp, ArenaRole::ShellEnvironment);
    }
    Contents(environment, environmentParagraphs);
    bool wordIsZero = layout == 1;
    AddPsp(psp, psp, wordIsZero ? 0 : environment, true, hooks);
    Shells.push_back({psp, environment, wordIsZero});
    Innermost = psp;
  }

  // A program loaded by the innermost shell: its environment copy, then its PSP.
  uint16_t Loaded(uint16_t pspParagraphs, uint16_t environmentParagraphs, ArenaRole pspRole,
                  ArenaRole environmentRole, uint16_t& environment) {
    environment = NextBlock();
    uint16_t psp = static_cast<uint16_t>(environment + environmentParagraphs + 1);
    Allocate(environmentParagraphs, psp, environmentRole);
    Contents(environment, environmentParagraphs);
    Allocate(pspParagraphs, psp, pspRole);
    return psp;
  }

  // A nested COMMAND /C (its own parent, or DOSBox's, whose parent is its
  // caller) or a second permanent shell, which hooks INT 2Eh.
  void NestedShell(bool permanent) {
    bool ownParent = permanent || (In.Byte() & 1) != 0;
    uint16_t pspParagraphs = PspBlock();
    uint16_t environment = 0;
    uint16_t psp = Loaded(pspParagraphs, Paragraphs(), ArenaRole::ShellPsp,
                          ArenaRole::ShellEnvironment, environment);
    AddPsp(psp, ownParent ? psp : Innermost, environment, true, permanent);
    if (ownParent) {
      Shells.push_back({psp, environment, false});
    }
    Innermost = psp;
  }

  // A resident program: what its PSP:2Ch names, whether it points INT 2Eh
  // at itself, whether it owns a data block right after its own.
  void Resident() {
    uint8_t flags = In.Byte();
    bool hooks = (flags & 1) != 0;
    auto word = static_cast<EnvironmentWord>(((flags >> 1) & 7) % EnvironmentWordKinds);
    bool data = (flags & 0x10) != 0;
    bool previousBlock = (flags & 0x20) != 0;
    uint16_t before = Arena.Blocks.back().Segment;
    uint16_t pspParagraphs = PspBlock();
    uint16_t environment = 0;
    uint16_t psp = Loaded(pspParagraphs, Paragraphs(), ArenaRole::ResidentPsp,
                          ArenaRole::ResidentEnvironment, environment);
    uint16_t named = environment;
    switch (word) {
      case EnvironmentWord::Own:
        break;
      case EnvironmentWord::Freed:
        SetOwner(environment, 0);
        break;
      case EnvironmentWord::Another:
        SetOwner(environment, 0);
        named = previousBlock ? before : Shells.back().Environment;
        break;
      case EnvironmentWord::Zero:
        SetOwner(environment, 0);
        named = 0;
        break;
      case EnvironmentWord::Anywhere:
        SetOwner(environment, 0);
        named = In.Word();
        break;
    }
    if (data) {
      uint16_t paragraphs = Paragraphs();
      uint16_t block = Allocate(paragraphs, psp, ArenaRole::ResidentData);
      Contents(block, paragraphs);
    }
    // A resident's parent is the shell that loaded it, never itself.
    AddPsp(psp, Innermost, named, false, hooks);
  }

  void Item() {
    switch (In.Byte() % 5) {
      case 0:
        Resident();
        break;
      case 1:
        NestedShell(false);
        break;
      case 2:
        NestedShell(true);
        break;
      case 3:
        Allocate(Paragraphs(), 0, ArenaRole::Free);
        break;
      default: {
        uint16_t owner = Arena.Psps[In.Byte() % Arena.Psps.size()].Segment;
        uint16_t paragraphs = Paragraphs();
        uint16_t block = Allocate(paragraphs, owner, ArenaRole::Foreign);
        Contents(block, paragraphs);
        break;
      }
    }
  }

  // A program that is no shell between the innermost one and ZEMBRIX.
  void OtherProgram() {
    uint16_t environment = 0;
    uint16_t psp =
        Loaded(PspParagraphs, 1, ArenaRole::OtherPsp, ArenaRole::OtherEnvironment, environment);
    AddPsp(psp, Innermost, environment, false, false);
    Innermost = psp;
  }

  uint16_t FallbackVector(uint8_t choice) {
    switch (choice % 3) {
      case 0:
        return RomSegment;
      case 1:
        return KernelSegment;
      default: {
        // A block that is no PSP: its header names another owner.
        std::vector<uint16_t> blocks;
        for (const ArenaBlock& block : Arena.Blocks) {
          if (block.Owner != block.Segment) {
            blocks.push_back(block.Segment);
          }
        }
        return blocks[(choice / 3) % blocks.size()];
      }
    }
  }

  const ShellRecord* ShellAt(uint16_t psp) const {
    for (const ShellRecord& shell : Shells) {
      if (shell.Psp == psp) {
        return &shell;
      }
    }
    return nullptr;
  }

  // The shell that hooked INT 2Eh, when a shell holds the vector; else the
  // first shell that is its own parent up from the program, within the
  // steps a search may take.
  const ShellRecord* Answer(uint16_t program) {
    if (const ShellRecord* hooked = ShellAt(Hooker)) {
      return hooked;
    }
    uint16_t psp = program;
    for (uint32_t step = 0; step <= MostParentSteps; ++step) {
      const ArenaPsp& record = PspOf(psp);
      if (record.Shell && record.Parent == psp) {
        return ShellAt(psp);
      }
      psp = record.Parent;
    }
    return nullptr;
  }

  void SetMaster(uint16_t environment, uint16_t paragraphs) {
    Arena.MasterSegment = environment;
    Arena.MasterSize = static_cast<uint16_t>(paragraphs << 4);
  }

  ByteReader In;
  ArenaMemory& Memory;
  ArenaWriter Writer;
  GeneratedArena Arena;
  std::vector<ShellRecord> Shells;   // those that are their own parents
  uint16_t Next = 0;                 // the next header
  uint16_t Top = TopOfConventional;  // where the conventional arena's blocks below the shell end
  uint16_t Reserve = 0;              // kept for the programs at the end
  uint16_t Innermost = 0;            // the shell that loads the next program
  uint16_t Hooker = 0;               // who INT 2Eh names now
};

const char* RoleName(ArenaRole role) {
  static const char* const names[] = {
      "free",
      "foreign data",
      "shell PSP",
      "shell environment",
      "resident PSP",
      "resident environment",
      "resident data",
      "program PSP",
      "program environment",
      "ZEMBRIX environment",
      "ZEMBRIX PSP",
      "DOS's link to upper memory",
  };
  return names[static_cast<size_t>(role)];
}

}  // namespace

void ArrayArenaMemory::Write(uint32_t linear, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    Memory[(linear + i) & (Size - 1)] = bytes[i];
  }
}

std::string GeneratedArena::Describe() const {
  std::string text;
  char line[96];
  std::snprintf(line, sizeof(line), "INT 2Eh %04X, ZEMBRIX %04X, master %04X (%u bytes)\n",
                Int2eSegment, ProgramPsp, MasterSegment, MasterSize);
  text += line;
  for (const ArenaBlock& block : Blocks) {
    std::snprintf(line, sizeof(line), "  %04X %c owner %04X %5u paragraphs  %s\n", block.Segment,
                  block.Signature, block.Owner, block.Paragraphs, RoleName(block.Role));
    text += line;
  }
  for (const ArenaPsp& psp : Psps) {
    std::snprintf(line, sizeof(line), "  PSP %04X parent %04X environment %04X%s%s\n", psp.Segment,
                  psp.Parent, psp.Environment, psp.Shell ? " shell" : "",
                  psp.HooksInt2e ? " hooked INT 2Eh" : "");
    text += line;
  }
  return text;
}

GeneratedArena GenerateArena(const uint8_t* data, size_t size, ArenaMemory& memory) {
  return Builder(data, size, memory).Build();
}
