#include "platform/host/com/com_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/profile_loader.h"
#include "support/scripted_console.h"

namespace {

using Bytes = std::vector<uint8_t>;

// mov ax,4C00h+code; int 21h
Bytes ExitWith(uint8_t code) {
  return {0xB8, code, 0x4C, 0xCD, 0x21};
}

Bytes Then(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct ComRun {
  ComOutcome Outcome;
  std::string Standard;
  std::string Crt;
};

ComRun RunOn(const std::string& machine, const Bytes& code, uint64_t budget = 100000,
             RunCount count = RunCount::Instructions) {
  std::string error;
  InstallPc(LoadMachine(machine, error));
  EXPECT_EQ(error, "");
  ScriptedConsole console;
  LoadedProgram program;
  EXPECT_TRUE(LoadComProgram(CurrentPc(), ComImage{code}, TailOfArguments({"+E"}), program, error))
      << error;
  ComRunner runner(count);
  EXPECT_EQ(runner.Error(), "");
  ComRun run;
  run.Outcome = runner.Run(CurrentPc(), program, MasterShellBlock(CurrentPc()), budget);
  run.Standard = console.StandardText();
  run.Crt = console.CrtText();
  return run;
}

TEST(ComRunnerTest, EndsThroughDosExitOrTheReturnToThePsp) {
  ComRun exited = RunOn("dosbox-vgaonly", ExitWith(42));
  EXPECT_TRUE(exited.Outcome.Exited);
  EXPECT_EQ(exited.Outcome.ExitCode, 42);
  EXPECT_EQ(exited.Outcome.Instructions, 2u);
  EXPECT_EQ(exited.Outcome.Fault, "");

  // RET pops the zero word DOS pushed and lands on INT 20h at PSP:0.
  ComRun returned = RunOn("dosbox-vgaonly", {0xC3});
  EXPECT_TRUE(returned.Outcome.Exited);
  EXPECT_EQ(returned.Outcome.ExitCode, 0);
}

TEST(ComRunnerTest, CountsEachRepeatedStepAsAnInstruction) {
  // mov cx,10; loop $; then mov cx,5; xor di,di; rep stosb (into the PSP)
  Bytes code = {0xB9, 0x0A, 0x00, 0xE2, 0xFE, 0xB9, 0x05, 0x00, 0x31, 0xFF, 0xF3, 0xAA};
  ComRun run = RunOn("dosbox-vgaonly", Then(code, ExitWith(0)));
  ASSERT_TRUE(run.Outcome.Exited) << run.Outcome.Fault;
  // The emulator enters a repeated instruction once more, to find CX at 0.
  EXPECT_EQ(run.Outcome.Instructions, 1u + 10u + 1u + 1u + 6u + 2u);
  ComRun loopOnly = RunOn("dosbox-vgaonly", Then({0xB9, 0x0A, 0x00, 0xE2, 0xFE}, ExitWith(0)));
  EXPECT_EQ(loopOnly.Outcome.Instructions, 1u + 10u + 2u);
}

TEST(ComRunnerTest, StopsAtEachGuardWithALineNamingIt) {
  struct Case {
    const char* What;
    Bytes Code;
    const char* Line;  // the start of the fault line
  };
  const Case cases[] = {
      // mov ax,B800h; mov es,ax; mov byte [es:0010h],1
      {"write to video memory",
       {0xB8, 0x00, 0xB8, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x10, 0x00, 0x01},
       "write outside the program's memory at B801:0000"},
      // xor ax,ax; mov es,ax; mov byte [es:0084h],1: the INT 21h vector
      {"write to the vector table",
       {0x31, 0xC0, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x84, 0x00, 0x01},
       "write outside the program's memory at 0000:0084"},
      // mov ax,40h; mov es,ax; mov byte [es:0088h],1: next to the EGA rows byte
      {"write beside the EGA rows byte",
       {0xB8, 0x40, 0x00, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x88, 0x00, 0x01},
       "write outside the program's memory at 0040:0088"},
      {"a loop", {0xEB, 0xFE}, "no end within 1000 "},
      {"HLT", {0x90, 0xF4}, "HLT at "},
      {"invalid opcode", {0x0F, 0x0B}, "invalid opcode at "},
      {"unserved DOS function",
       {0xB4, 0x99, 0xCD, 0x21},
       "INT 21h AH=99h, which the machine does not serve"},
      {"unserved vector",
       {0xB4, 0x02, 0xCD, 0x13},
       "INT 13h AH=02h, which the machine does not serve"},
      {"keyboard controller", {0xE4, 0x60}, "IN from port 0060h, which the machine does not have"},
      {"timer", {0xB0, 0x36, 0xE6, 0x43}, "OUT to port 0043h, which the machine does not have"},
  };
  // A runner that counts blocks keeps every guard.
  for (RunCount count : {RunCount::Instructions, RunCount::Blocks}) {
    for (const Case& c : cases) {
      ComRun run = RunOn("dosbox-vgaonly", Then(c.Code, ExitWith(0)), 1000, count);
      EXPECT_FALSE(run.Outcome.Exited) << c.What;
      EXPECT_EQ(run.Outcome.Fault.rfind(c.Line, 0), 0u) << c.What << ": " << run.Outcome.Fault;
    }
  }
}

TEST(ComRunnerTest, LetsTheProgramWriteItsBlockTheMasterBlockAndTheEgaRowsBit) {
  std::string error;
  InstallPc(LoadMachine("dosbox-vgaonly", error));
  ShellBlock master = MasterShellBlock(CurrentPc());
  // mov ax,master; mov es,ax; mov byte [es:0],'Q'; mov ax,40h; mov es,ax;
  // or byte [es:0087h],1; mov byte [0FFF0h],1 (own segment)
  Bytes code = {0xB8,
                static_cast<uint8_t>(master.Segment & 0xFF),
                static_cast<uint8_t>(master.Segment >> 8),
                0x8E,
                0xC0,
                0x26,
                0xC6,
                0x06,
                0x00,
                0x00,
                'Q',
                0xB8,
                0x40,
                0x00,
                0x8E,
                0xC0,
                0x26,
                0x80,
                0x0E,
                0x87,
                0x00,
                0x01,
                0xC6,
                0x06,
                0xF0,
                0xFF,
                0x01};
  ComRun run = RunOn("dosbox-vgaonly", Then(code, ExitWith(0)));
  ASSERT_TRUE(run.Outcome.Exited) << run.Outcome.Fault;
  // The machine sees the shared writes: the shell's variables change.
  EXPECT_EQ(ReadEnvironmentEntries(CurrentPc(), master).front(), "QATH=Z:\\");
  EXPECT_EQ(CurrentPc().Read(SimulatedPc::Linear(0x40, 0x87)) & 1, 1);
}

TEST(ComRunnerTest, ShowsTheProfilesProcessorInTheFlagsThatPushfStores) {
  // pushf; pop ax; mov al,ah; mov ah,4Ch; int 21h: exits with the flags' high byte
  Bytes code = {0x9C, 0x58, 0x88, 0xE0, 0xB4, 0x4C, 0xCD, 0x21};
  struct Case {
    const char* Machine;
    uint8_t High;
  };
  const Case cases[] = {
      {"ibm-xt-cga", 0xF2},       // 8088: bits 12 to 15 forced on
      {"xt-80188-cga", 0xF2},     // 80188 likewise
      {"ibm-at-1984-ega", 0x02},  // 80286 in real mode: kept clear
      {"dosbox-vgaonly", 0x02},   // 386: as written (IOPL 0, NT 0)
  };
  for (const Case& c : cases) {
    ComRun run = RunOn(c.Machine, code);
    ASSERT_TRUE(run.Outcome.Exited) << c.Machine << ": " << run.Outcome.Fault;
    EXPECT_EQ(run.Outcome.ExitCode, c.High) << c.Machine;
  }
}

TEST(ComRunnerTest, WritesHandleOneToTheStandardOutputAndTeletypeToTheScreen) {
  // mov ah,40h; mov bx,1; mov cx,2; mov dx,msg; int 21h; mov ax,0E41h; int 10h; exit; msg: "hi"
  Bytes code = {0xB4, 0x40, 0xBB, 0x01, 0x00, 0xB9, 0x02, 0x00, 0xBA, 0x17, 0x01, 0xCD, 0x21,
                0xB8, 0x41, 0x0E, 0xCD, 0x10, 0xB8, 0x00, 0x4C, 0xCD, 0x21, 'h',  'i'};
  ComRun run = RunOn("dosbox-vgaonly", code);
  ASSERT_TRUE(run.Outcome.Exited) << run.Outcome.Fault;
  EXPECT_EQ(run.Standard, "hi");
  EXPECT_EQ(run.Crt, "A");
}

}  // namespace
