#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "hal/pc_facts.h"
#include "masterenv/master_env.h"
#include "platform/host/sim/dos_memory.h"

namespace {

using namespace PcFacts;

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  CurrentPc().PokeWord(SimulatedPc::Linear(segment, offset), value);
}
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  CurrentPc().Poke(SimulatedPc::Linear(segment, offset), value);
}

// Puts `extra` PSPs between the program and its shell, so the shell is
// extra + 1 parent steps away.
void LengthenParentChain(const DosLayout& layout, uint16_t extra) {
  uint16_t below = layout.ProgramPsp;
  for (uint16_t i = 0; i < extra; ++i) {
    uint16_t psp = static_cast<uint16_t>(0x6000 + i * 0x10);
    PokeWord(below, PspParent, psp);
    below = psp;
  }
  PokeWord(below, PspParent, layout.ShellPsp);
}

// A resident program at 7001h that points INT 2Eh at itself and names
// `environment` in its PSP. A free block for it to name lies at 7012h.
constexpr uint16_t ResidentPsp = 0x7001;
constexpr uint16_t FreeBlock = 0x7012;
void InstallResident(const DosLayout& layout, uint16_t environment) {
  WriteMcb(CurrentPc(), static_cast<uint16_t>(ResidentPsp - 1), McbMiddle, ResidentPsp, 0x10);
  WritePsp(CurrentPc(), ResidentPsp, layout.ShellPsp, environment);
  WriteMcb(CurrentPc(), static_cast<uint16_t>(FreeBlock - 1), McbMiddle, 0, 4);
  WriteEnvironment(CurrentPc(), FreeBlock, 64, {"B=1"});
  SetInt2eVector(CurrentPc(), ResidentPsp, 0x0100);
}

enum class Found { Nothing, Outer, Shell };

struct LayoutCase {
  const char* Label;
  ShellKind Kind;
  uint16_t EnvironmentSize;  // 0: the kind's default
  std::function<void(const DosLayout&)> Change;
  Found Expect;
  uint16_t ExpectSize;
};

const LayoutCase LayoutCases[] = {
    {"dosbox", ShellKind::DosBox, 0, nullptr, Found::Outer, 1088},
    // The walk takes the first self-parented PSP, past the nested shell.
    {"dosbox nested", ShellKind::DosBoxNested, 0, nullptr, Found::Outer, 1088},
    {"msdos", ShellKind::MsDos, 0, nullptr, Found::Shell, 256},
    {"msdos env after its block", ShellKind::MsDosEnvAfter, 0, nullptr, Found::Shell, 256},
    {"msdos nested hooks INT 2Eh", ShellKind::MsDosNested, 0, nullptr, Found::Shell, 128},
    // A nested COMMAND /C leaves INT 2Eh with the primary shell, its own parent too.
    {"msdos COMMAND /C leaves INT 2Eh to the primary", ShellKind::MsDosNested, 0,
     [](const DosLayout& l) { SetInt2eVector(CurrentPc(), l.OuterPsp, 0x0150); }, Found::Outer,
     256},
    // FreeCOM 0.82 hooks nothing: the nearest shell, its own parent, has the variables.
    {"nested shell, no INT 2Eh anywhere", ShellKind::MsDosNested, 0,
     [](const DosLayout&) { SetInt2eVector(CurrentPc(), RomSegment, 0x1060); }, Found::Shell, 128},
    // SvarCOM in the last block, and a FreeCOM /C under it that hooks nothing:
    // INT 2Eh leads past the nearer shell to SvarCOM.
    {"svarcom", ShellKind::SvarCom, 0, nullptr, Found::Shell, 1024},
    {"svarcom under a COMMAND /C that hooks nothing", ShellKind::SvarComNested, 0, nullptr,
     Found::Outer, 1024},
    {"shell and environment in upper memory", ShellKind::ShellHigh, 0, nullptr, Found::Shell, 1024},
    {"msdos env size 0", ShellKind::MsDos, 16,
     [](const DosLayout& l) {
       PokeWord(static_cast<uint16_t>(l.ShellEnvironment - 1), McbSize, 0);
     },
     Found::Shell, 0},
    {"size is paragraphs times 16 in 16 bits", ShellKind::MsDos, 0,
     [](const DosLayout& l) {
       PokeWord(static_cast<uint16_t>(l.ShellEnvironment - 1), McbSize, 0x1001);
     },
     Found::Shell, 16},
    // INT 2Eh takes only a block the shell owns; the parent walk then finds
    // the same block, and with it the same fault.
    {"msdos env MCB signature broken", ShellKind::MsDos, 0,
     [](const DosLayout& l) {
       PokeByte(static_cast<uint16_t>(l.ShellEnvironment - 1), McbSignature, 0);
     },
     Found::Nothing, 0},
    {"msdos env owned by another", ShellKind::MsDos, 0,
     [](const DosLayout& l) {
       PokeWord(static_cast<uint16_t>(l.ShellEnvironment - 1), McbOwner, 0x1234);
     },
     Found::Nothing, 0},
    {"msdos env is the last block", ShellKind::MsDos, 0,
     [](const DosLayout& l) {
       PokeByte(static_cast<uint16_t>(l.ShellEnvironment - 1), McbSignature, McbLast);
     },
     Found::Shell, 256},
    // A resident program hooked INT 2Eh: its environment word names a block
    // it does not own, so the parent walk finds the shell.
    {"msdos resident names a free block", ShellKind::MsDos, 0,
     [](const DosLayout& l) { InstallResident(l, FreeBlock); }, Found::Shell, 256},
    {"msdos resident names another's block", ShellKind::MsDos, 0,
     [](const DosLayout& l) { InstallResident(l, l.ProgramEnvironment); }, Found::Shell, 256},
    {"dosbox resident names a free block", ShellKind::DosBox, 0,
     [](const DosLayout& l) { InstallResident(l, FreeBlock); }, Found::Outer, 1088},
    {"msdos env after, next block is the last", ShellKind::MsDosEnvAfter, 0,
     [](const DosLayout& l) {
       PokeByte(static_cast<uint16_t>(l.ShellEnvironment - 1), McbSignature, McbLast);
     },
     Found::Nothing, 0},
    {"msdos env after, next block owned by another", ShellKind::MsDosEnvAfter, 0,
     [](const DosLayout& l) {
       PokeWord(static_cast<uint16_t>(l.ShellEnvironment - 1), McbOwner, l.ProgramPsp);
     },
     Found::Nothing, 0},
    // Both routes take a shell in the last block ('Z'): SvarCOM moves there.
    {"msdos own block is the last", ShellKind::MsDos, 0,
     [](const DosLayout& l) {
       PokeByte(static_cast<uint16_t>(l.ShellPsp - 1), McbSignature, McbLast);
     },
     Found::Shell, 256},
    // The primary shell in the last block holds INT 2Eh; the nested COMMAND /C
    // nearer up the parent chain must not win over it.
    {"primary in the last block holds INT 2Eh over a COMMAND /C", ShellKind::MsDosNested, 0,
     [](const DosLayout& l) {
       SetInt2eVector(CurrentPc(), l.OuterPsp, 0x0150);
       PokeByte(static_cast<uint16_t>(l.OuterPsp - 1), McbSignature, McbLast);
     },
     Found::Outer, 256},
    {"a block neither 'M' nor 'Z' is no shell's", ShellKind::MsDosNested, 0,
     [](const DosLayout& l) {
       SetInt2eVector(CurrentPc(), l.OuterPsp, 0x0150);
       PokeByte(static_cast<uint16_t>(l.OuterPsp - 1), McbSignature, 'X');
     },
     Found::Shell, 128},
    {"msdos wrong signature", ShellKind::MsDos, 0,
     [](const DosLayout& l) { BreakLayout(CurrentPc(), l, LayoutFault::Signature); },
     Found::Nothing, 0},
    // A PSP that INT 2Eh names but that is not its own parent is no shell.
    {"msdos parent loop", ShellKind::MsDos, 0,
     [](const DosLayout& l) { BreakLayout(CurrentPc(), l, LayoutFault::ParentLoop); },
     Found::Nothing, 0},
    {"dosbox shell block is the last", ShellKind::DosBox, 0,
     [](const DosLayout& l) {
       PokeByte(static_cast<uint16_t>(l.OuterPsp - 1), McbSignature, McbLast);
     },
     Found::Outer, 1088},
    {"dosbox wrong signature", ShellKind::DosBox, 0,
     [](const DosLayout& l) { BreakLayout(CurrentPc(), l, LayoutFault::Signature); },
     Found::Nothing, 0},
    {"dosbox wrong owner", ShellKind::DosBox, 0,
     [](const DosLayout& l) { BreakLayout(CurrentPc(), l, LayoutFault::Owner); }, Found::Nothing,
     0},
    {"dosbox parent loop", ShellKind::DosBox, 0,
     [](const DosLayout& l) { BreakLayout(CurrentPc(), l, LayoutFault::ParentLoop); },
     Found::Nothing, 0},
    {"dosbox env owned by another", ShellKind::DosBox, 0,
     [](const DosLayout& l) {
       PokeWord(static_cast<uint16_t>(l.OuterEnvironment - 1), McbOwner, l.ProgramPsp);
     },
     Found::Nothing, 0},
    // 0 names the block right after the shell's own, on the parent chain too.
    {"dosbox no env segment", ShellKind::DosBox, 0,
     [](const DosLayout& l) { PokeWord(l.OuterPsp, PspEnvironment, 0); }, Found::Outer, 1088},
    {"dosbox no env segment, next block owned by another", ShellKind::DosBox, 0,
     [](const DosLayout& l) {
       PokeWord(l.OuterPsp, PspEnvironment, 0);
       PokeWord(static_cast<uint16_t>(l.OuterEnvironment - 1), McbOwner, l.ProgramPsp);
     },
     Found::Nothing, 0},
    {"dosbox chain ends at 0", ShellKind::DosBox, 0,
     [](const DosLayout& l) { PokeWord(l.ProgramPsp, PspParent, 0); }, Found::Nothing, 0},
    {"dosbox shell 32 steps up", ShellKind::DosBox, 0,
     [](const DosLayout& l) { LengthenParentChain(l, 31); }, Found::Outer, 1088},
    {"dosbox shell 33 steps up", ShellKind::DosBox, 0,
     [](const DosLayout& l) { LengthenParentChain(l, 32); }, Found::Nothing, 0},
    // DOS 2 cannot say where the program's PSP is; its own segment does.
    {"dosbox no own PSP answer", ShellKind::DosBox, 0,
     [](const DosLayout&) {
       // A fresh machine with the same memory but no INT 21h service.
       auto bare = std::make_unique<SimulatedPc>();
       for (uint32_t at = 0; at < SimulatedPc::MemorySize; ++at) {
         uint8_t byte = CurrentPc().Read(at);
         if (byte != SimulatedPc::Absent) {
           bare->Poke(at, byte);
         }
       }
       bare->SetProgramSegment(CurrentPc().ProgramSegment());
       InstallPc(std::move(bare));
     },
     Found::Outer, 1088},
};

// Failures name the case, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.Label;
}

class FindMasterEnvTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FindMasterEnvTest, FindsTheBlockTheLayoutCallsFor) {
  const LayoutCase& c = GetParam();
  InstallPc(std::make_unique<SimulatedPc>());
  ShellSetup setup;
  setup.Kind = c.Kind;
  setup.Environment = {"PATH=Z:\\"};
  setup.EnvironmentSize =
      c.EnvironmentSize != 0 ? c.EnvironmentSize : DefaultEnvironmentSize(c.Kind);
  DosLayout layout;
  ASSERT_TRUE(BuildShell(CurrentPc(), setup, layout));
  if (c.Change) {
    c.Change(layout);
  }

  EnvDescriptor env = {0xDEAD, 0xBEEF};
  FindMasterEnv(env);

  switch (c.Expect) {
    case Found::Nothing:
      EXPECT_EQ(env.Segment, 0);
      EXPECT_EQ(env.Size, 0);
      break;
    case Found::Outer:
      EXPECT_EQ(env.Segment, layout.OuterEnvironment);
      EXPECT_EQ(env.Size, c.ExpectSize);
      break;
    case Found::Shell:
      EXPECT_EQ(env.Segment, layout.ShellEnvironment);
      EXPECT_EQ(env.Size, c.ExpectSize);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FindMasterEnvTest, ::testing::ValuesIn(LayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           std::string name;
                           for (char c : std::string(info.param.Label)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

}  // namespace
