// FindMasterEnv on whole arenas whose master environment is known, laid into
// the simulated PC by the arena generator.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hal/pc_facts.h"
#include "masterenv/master_env.h"
#include "platform/host/sim/simulated_pc.h"
#include "support/arena_generator.h"
#include "support/simulated_arena_memory.h"

namespace {

using namespace PcFacts;
using Bytes = std::vector<uint8_t>;

GeneratedArena LayIntoNewPc(const Bytes& input) {
  InstallPc(std::make_unique<SimulatedPc>());
  SimulatedArenaMemory memory(CurrentPc());
  GeneratedArena arena = GenerateArena(input.data(), input.size(), memory);
  CurrentPc().SetProgramSegment(arena.ProgramPsp);
  return arena;
}

uint16_t WordAt(uint16_t segment, uint16_t offset) {
  uint32_t linear = SimulatedPc::Linear(segment, offset);
  return static_cast<uint16_t>(CurrentPc().Read(linear) | CurrentPc().Read(linear + 1) << 8);
}

// The headers in memory, walked from the first to 'Z', are the blocks the
// generator reports; the vector and every PSP say what it reports.
void ExpectConsistent(const GeneratedArena& arena) {
  uint16_t mcb = arena.FirstMcb;
  for (const ArenaBlock& block : arena.Blocks) {
    ASSERT_EQ(mcb + 1, block.Segment) << arena.Describe();
    EXPECT_EQ(CurrentPc().Read(SimulatedPc::Linear(mcb, McbSignature)), block.Signature);
    EXPECT_EQ(WordAt(mcb, McbOwner), block.Owner);
    EXPECT_EQ(WordAt(mcb, McbSize), block.Paragraphs);
    mcb = static_cast<uint16_t>(block.Segment + block.Paragraphs);
  }
  EXPECT_EQ(arena.Blocks.back().Signature, McbLast);
  EXPECT_EQ(WordAt(VectorTableSegment, Int2eSegmentOffset), arena.Int2eSegment);
  for (const ArenaPsp& psp : arena.Psps) {
    EXPECT_EQ(WordAt(psp.Segment, PspParent), psp.Parent);
    EXPECT_EQ(WordAt(psp.Segment, PspEnvironment), psp.Environment);
    EXPECT_FALSE(!psp.Shell && psp.Parent == psp.Segment) << "a resident that looks like a shell";
  }
}

TEST(KnownArena, SearchFindsTheTrueBlockOnRandomArenas) {
  std::mt19937 random(15);
  int found = 0;
  for (int run = 0; run < 3000; ++run) {
    Bytes input(random() % 400);
    for (uint8_t& byte : input) {
      byte = static_cast<uint8_t>(random());
    }
    GeneratedArena arena = LayIntoNewPc(input);
    ExpectConsistent(arena);
    EnvDescriptor env = {0xDEAD, 0xBEEF};
    FindMasterEnv(env);
    ASSERT_EQ(env.Segment, arena.MasterSegment) << arena.Describe();
    ASSERT_EQ(env.Size, arena.MasterSize) << arena.Describe();
    found += env.Segment != 0 ? 1 : 0;
  }
  EXPECT_GT(found, 2000);  // the long chains that end the search stay rare
}

// Input for the generator, byte by byte as it reads them (0 past the end):
// a primary MS-DOS shell of 256 environment bytes, then one resident.
Bytes PrimaryThenResident(uint8_t primaryFlags, uint8_t residentFlags) {
  return {0x00,         0x00,  // first MCB 0100h, no others
          primaryFlags, 0x20,          0x06, 0x0F, 0x00, 0x03, 'A', '=', '1',  // 16 paragraphs, A=1
          0x01,                                                                // one item
          0x00,         residentFlags, 0x10, 0x02, 0x00, 0x00,  // resident, 1-paragraph env
          0x09,         0x00,          0x03, 'B',  '=',  '2'};  // its data block: 2 paragraphs
}

constexpr uint8_t Hooks = 0x01;
constexpr uint8_t WordZero = 3 << 1;
constexpr uint8_t DataBlock = 0x10;
constexpr uint8_t PrimaryHooks = 0x04;
constexpr uint8_t PrimaryDos2 = 0x01;

struct ResidentCase {
  const char* Label;
  uint8_t PrimaryFlags;
  uint8_t ResidentFlags;
};

// The layouts that a search trusting the INT 2Eh vector got wrong.
const ResidentCase ResidentCases[] = {
    {"freed its environment, 0 in PSP:2Ch, data block after", PrimaryHooks,
     Hooks | WordZero | DataBlock},
    {"kept its environment", PrimaryHooks, Hooks},
    {"after a DOS 2.x shell", PrimaryHooks | PrimaryDos2, Hooks},
};

TEST(KnownArena, AResidentThatHookedInt2eIsNotTheShell) {
  for (const ResidentCase& c : ResidentCases) {
    GeneratedArena arena = LayIntoNewPc(PrimaryThenResident(c.PrimaryFlags, c.ResidentFlags));
    ExpectConsistent(arena);
    ASSERT_EQ(arena.Psps.size(), 3u) << c.Label;
    EXPECT_EQ(arena.Int2eSegment, arena.Psps[1].Segment) << c.Label;
    ASSERT_EQ(arena.Blocks[1].Role, ArenaRole::ShellEnvironment) << c.Label;
    EXPECT_EQ(arena.MasterSegment, arena.Blocks[1].Segment) << c.Label;
    EXPECT_EQ(arena.MasterSize, 256) << c.Label;
    EnvDescriptor env = {};
    FindMasterEnv(env);
    EXPECT_EQ(env.Segment, arena.MasterSegment) << c.Label << "\n" << arena.Describe();
    EXPECT_EQ(env.Size, 256) << c.Label;
  }
}

// A primary shell that hooked INT 2Eh at the top of conventional memory, in
// the last block (SvarCOM), or in upper memory (SHELLHIGH), with a COMMAND /C
// run from it that hooks nothing: the nested shell is nearer up the parent
// chain, but the variables are the primary shell's.
TEST(KnownArena, APrimaryShellAtTheTopOrHighHoldsInt2eOverACommandC) {
  constexpr uint8_t AtTheTop = 1 << 3;
  constexpr uint8_t InUpperMemory = 2 << 3;
  for (uint8_t placement : {AtTheTop, InUpperMemory}) {
    Bytes input = {0x00,
                   0x00,  // first MCB 0100h, no others
                   static_cast<uint8_t>(PrimaryHooks | placement),
                   0x20,
                   0x06,
                   0x0F,
                   0x00,
                   0x03,
                   'A',
                   '=',
                   '1',   // 16 paragraphs, A=1
                   0x01,  // one item
                   0x01,
                   0x01,
                   0x00,
                   0x06,
                   0x07,
                   0x00,
                   0x03,
                   'B',
                   '=',
                   '2'};  // COMMAND /C
    GeneratedArena arena = LayIntoNewPc(input);
    ExpectConsistent(arena);
    ASSERT_EQ(arena.Psps.size(), 3u);
    const ArenaPsp& primary = arena.Psps[0];
    EXPECT_EQ(arena.Int2eSegment, primary.Segment);
    EXPECT_EQ(arena.MasterSegment, primary.Environment);
    EXPECT_EQ(arena.MasterSize, 256);
    EnvDescriptor env = {};
    FindMasterEnv(env);
    EXPECT_EQ(env.Segment, arena.MasterSegment) << arena.Describe();
  }
}

}  // namespace
