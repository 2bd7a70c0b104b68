// DOS's memory as command interpreters leave it, laid into a simulated PC:
// memory control blocks, program segment prefixes, environment blocks,
// resident programs and the INT 2Eh vector.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/sim/simulated_pc.h"

// One memory block after the other from a first MCB on, as DOS allocates them.
class DosArena {
 public:
  // The arena's memory ends at top: conventional memory, or an upper block's end.
  DosArena(SimulatedPc& pc, uint16_t firstMcb, uint16_t top = 0xA000)
      : Pc(pc), Next(firstMcb), Top(top) {}

  // The segment that the next Allocate returns: a PSP owns its own block.
  uint16_t NextBlock() const { return static_cast<uint16_t>(Next + 1); }
  // A block with an 'M' header after the last one; returns its segment.
  uint16_t Allocate(uint16_t paragraphs, uint16_t owner);
  // The rest of the arena's memory, as DOS gives the program; the last block
  // unless blocks above it follow ('M').
  uint16_t AllocateRest(uint16_t owner, uint8_t signature = 'Z');

 private:
  SimulatedPc& Pc;
  uint16_t Next;
  uint16_t Top;
};

void WriteMcb(SimulatedPc& pc, uint16_t mcb, uint8_t signature, uint16_t owner,
              uint16_t paragraphs);
void WritePsp(SimulatedPc& pc, uint16_t psp, uint16_t parent, uint16_t environment);
// The entries, the ending NUL and zeros up to size. False when they do not fit.
bool WriteEnvironment(SimulatedPc& pc, uint16_t segment, uint16_t size,
                      const std::vector<std::string>& entries);
// Bytes that the entries take with their NULs and the ending NUL.
uint32_t EnvironmentBytes(const std::vector<std::string>& entries);
void SetInt2eVector(SimulatedPc& pc, uint16_t segment, uint16_t offset);

enum class ShellKind : uint8_t {
  DosBox,         // no INT 2Eh handler; self-parented PSP
  DosBoxNested,   // COMMAND /C under DOSBox's shell
  MsDos,          // COMMAND.COM: INT 2Eh in its PSP segment
  MsDosEnvAfter,  // COMMAND.COM with 0 in its PSP's environment field
  MsDosNested,    // a secondary COMMAND.COM that hooked INT 2Eh itself
  // SvarCOM: its resident part moved to the top of conventional memory, the
  // arena's last block, after its environment; INT 2Eh into it.
  SvarCom,
  SvarComNested,  // a COMMAND /C under it that hooks nothing (FreeCOM /C)
  // FreeCOM loaded high (SHELLHIGH): the conventional arena's last block
  // links on past A000h through a block DOS owns to the shell's PSP and
  // environment in upper memory.
  ShellHigh,
};

// What a resident program's PSP:2Ch names.
enum class ResidentEnvironment : uint8_t {
  Own,    // its environment, kept
  Freed,  // its environment, which it freed
  Other,  // its former environment, now the shell's
  None,   // 0: it freed its environment
};

// A resident program that the batch file's shell loaded before the batch ran.
struct ResidentSetup {
  bool HooksInt2e = true;  // points INT 2Eh at its own PSP segment
  ResidentEnvironment Environment = ResidentEnvironment::Own;
  bool DataBlock = false;  // owns a block right after its own
};

struct ShellSetup {
  ShellKind Kind = ShellKind::DosBox;
  std::vector<ResidentSetup> Residents;  // in load order; the last that hooks holds the vector
  std::vector<std::string> Environment;
  // Bytes, a multiple of 16: the block of the shell that runs the batch file.
  // A nested shell's parent keeps its kind's usual size.
  uint16_t EnvironmentSize = 0;
};

struct ResidentLayout {
  uint16_t Psp = 0;
  uint16_t Environment = 0;  // the block it was given, whatever its PSP names now
  uint16_t DataBlock = 0;    // 0: none
};

// Where everything went, for tests that break a layout and for the dump.
struct DosLayout {
  uint16_t OuterPsp = 0;  // the primary shell
  uint16_t OuterEnvironment = 0;
  uint16_t OuterEnvironmentSize = 0;
  uint16_t ShellPsp = 0;  // the shell that runs the batch file (OuterPsp unless nested)
  uint16_t ShellEnvironment = 0;
  uint16_t ShellEnvironmentSize = 0;
  uint16_t ProgramPsp = 0;
  uint16_t ProgramEnvironment = 0;
  std::vector<ResidentLayout> Residents;
  // Where a sound search finds the master environment: the shell that hooked
  // INT 2Eh, or for DOSBox the self-parented one up the chain.
  uint16_t MasterPsp = 0;
  uint16_t MasterEnvironment = 0;
  uint16_t MasterEnvironmentSize = 0;
};

// Broken chains, each breaking what a sound search relies on.
enum class LayoutFault : uint8_t {
  None,
  Signature,    // the master's PSP block has a header that is neither 'M' nor 'Z'
  Owner,        // the master's PSP block is owned by someone else
  ParentLoop,   // the primary shell's parent is the program: no PSP is its own parent
  NoEndingNul,  // the master block is filled to its end, without the ending NUL
};
void BreakLayout(SimulatedPc& pc, const DosLayout& layout, LayoutFault fault);

// What a resident's data block holds: bytes that look like an environment,
// the worst case for a search that takes the block for one.
extern const std::string ResidentData;

// Usual environment size and starting variables of each kind.
uint16_t DefaultEnvironmentSize(ShellKind kind);
std::vector<std::string> DefaultEnvironment(ShellKind kind);

// False (and nothing useful laid out) when the variables do not fit.
bool BuildShell(SimulatedPc& pc, const ShellSetup& setup, DosLayout& layout);

// The block that the shell running the batch file reads its variables from,
// as BuildShell laid it out on this machine; Segment 0 when it did not.
struct ShellBlock {
  uint16_t Segment = 0;
  uint16_t Size = 0;
};
ShellBlock BatchShellBlock(const SimulatedPc& pc);
// The true master environment that BuildShell laid out on this machine.
ShellBlock MasterShellBlock(const SimulatedPc& pc);
// Its entries as they stand, up to the ending NUL or the end of the block.
std::vector<std::string> ReadEnvironmentEntries(const SimulatedPc& pc, ShellBlock block);
