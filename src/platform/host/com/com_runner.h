// Runs a loaded .COM program on a CPU emulator (Unicorn, in 16-bit mode) with
// the simulated PC around it: its software interrupts go to the machine's
// BIOS and DOS services and to the host console, its IN and OUT to the
// machine's ports. Guards stop the run at the first write outside the memory
// the program may change, at an instruction past the budget, at HLT, at an
// invalid opcode, and at a service or port the simulation does not serve.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/com/com_program.h"
#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/simulated_pc.h"

// A run of the real program takes well under a million instructions, the
// help screen included; ten times its longest is still no hang.
constexpr uint64_t DefaultInstructionBudget = 20'000'000;

// What a run's budget counts.
enum class RunCount : uint8_t {
  Instructions,
  // Each block of code entered, for many runs in a row: a hook on every
  // instruction costs the emulator most of its translation time. Only for an
  // 80386 or later, whose flags need no hook to show; the places in a fault's
  // line are the blocks' starts.
  Blocks,
};

struct ComOutcome {
  bool Exited = false;  // through INT 21h AH=4Ch or INT 20h
  uint8_t ExitCode = 0;
  // Each iteration of a repeated string instruction counts, and the step that
  // finds CX at 0 once more. Blocks instead, when the runner counts those.
  uint64_t Instructions = 0;
  // How far below its start the stack pointer went at a write: the stack the
  // run used, without what the interrupts it called used of it.
  uint16_t StackBytes = 0;
  std::string Fault;  // why the run was stopped, one line; empty when it ended
  // The program's 64 KiB segment as the run left it, when KeepSegment asked.
  std::vector<uint8_t> Segment;
};

class ComRunner {
 public:
  // One emulator for many runs; Error() tells why there is none.
  explicit ComRunner(RunCount count = RunCount::Instructions);
  ~ComRunner();
  ComRunner(const ComRunner&) = delete;
  ComRunner& operator=(const ComRunner&) = delete;

  const std::string& Error() const;
  // `master` is the true master environment, which the program may change.
  ComOutcome Run(SimulatedPc& pc, const LoadedProgram& program, ShellBlock master,
                 uint64_t budget = DefaultInstructionBudget);
  // Called with the offset in the program's segment of each block of code
  // the program enters, in the runs from now on; for coverage-guided fuzzing.
  using BlockTrace = void (*)(uint16_t offset, void* context);
  void TraceBlocks(BlockTrace trace, void* context);
  // Whether the runs from now on hand back the program's segment.
  void KeepSegment(bool keep);

  struct Engine;

 private:
  std::unique_ptr<Engine> State;
};
