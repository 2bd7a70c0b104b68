#include "driver/publication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "driver/options.h"
#include "masterenv/master_env.h"
#include "platform/host/sim/dos_memory.h"
#include "support/std_output_capture.h"

namespace {

using Entries = std::vector<std::string>;

class PublicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPc(std::make_unique<SimulatedPc>());
    ResetOptions();
  }

  // VIDEO, as a plain run has it, and the texts of one machine.
  void ResetOptions() {
    Options = {};
    Options.VideoWanted = 1;
    Options.RowColWanted = 1;
    Options.CommandText.Assign("VIDEO");
    Texts.VideoText.Assign("VGA");
    Texts.RowText.Assign("25");
    Texts.ColText.Assign("80");
    Texts.SysText.Assign("AT");
    Texts.CpuText.Assign("386");
    Texts.VerText.Assign("6.22");
    Texts.KbdText.Assign("ENHANCED");
  }

  void Shell(const Entries& entries, uint16_t size = 1088, ShellKind kind = ShellKind::DosBox) {
    ShellSetup setup;
    setup.Kind = kind;
    setup.Environment = entries;
    setup.EnvironmentSize = size;
    ASSERT_TRUE(BuildShell(CurrentPc(), setup, Layout));
  }

  std::string BlockBytes() const {
    std::string bytes(Layout.ShellEnvironmentSize, '\0');
    CurrentPc().ReadBytes(SimulatedPc::Linear(Layout.ShellEnvironment, 0),
                          reinterpret_cast<uint8_t*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size()));
    return bytes;
  }

  // What SvarCOM does after every program: COMSPEC moves to the end.
  void MoveComspecLast() {
    Entries env = Environment();
    auto comspec = std::find_if(env.begin(), env.end(),
                                [](const std::string& e) { return e.rfind("COMSPEC=", 0) == 0; });
    ASSERT_NE(comspec, env.end());
    std::rotate(comspec, comspec + 1, env.end());
    ASSERT_TRUE(
        WriteEnvironment(CurrentPc(), Layout.ShellEnvironment, Layout.ShellEnvironmentSize, env));
  }

  Entries Environment() const {
    return ReadEnvironmentEntries(CurrentPc(),
                                  {Layout.ShellEnvironment, Layout.ShellEnvironmentSize});
  }

  uint16_t Free() const { return EnvFree({Layout.ShellEnvironment, Layout.ShellEnvironmentSize}); }

  // Runs the publication; returns what it wrote to the standard Output.
  std::string Publish() {
    StdOutputCapture output;
    PublishResults(Texts, Errorlevel);
    return output.Finish();
  }

  DetectionTexts Texts;
  uint16_t Errorlevel = 0;
  DosLayout Layout;
};

TEST_F(PublicationTest, WritesEveryRequestedFindingInTableOrder) {
  Shell({"PATH=Z:\\", "SYS=OLD"});
  Options.CommandText.Assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Options.SystemWanted = 1;
  Options.CpuWanted = 1;
  Options.VersionWanted = 1;
  Options.KeyboardWanted = 1;
  Options.EnvTotalWanted = 1;
  Options.EnvFreeWanted = 1;

  EXPECT_EQ(Publish(), "");

  Entries env = Environment();
  ASSERT_EQ(env.size(), 10u);
  EXPECT_EQ(Entries(env.begin(), env.end() - 1),
            (Entries{"PATH=Z:\\", "ABCDEFGHIJKLMNOPQRST=VGA", "ROW=25", "COL=80", "SYS=AT",
                     "CPU=386", "_DOSVER=6.22", "KBD=ENHANCED", "TENV=1088"}));
  EXPECT_EQ(env.back(), "ENV=" + std::to_string(Free()));
}

TEST_F(PublicationTest, ShortVersionVariableTakesTheSameValue) {
  const struct {
    uint8_t Short;
    Entries Expected;
  } cases[] = {{0, {"_DOSVER=6.22"}}, {1, {"VER=6.22"}}};
  for (const auto& c : cases) {
    SetUp();
    Shell({});
    Options.VideoWanted = 0;
    Options.RowColWanted = 0;
    Options.VersionWanted = 1;
    Options.ShortVersionVar = c.Short;
    EXPECT_EQ(Publish(), "");
    EXPECT_EQ(Environment(), c.Expected);
  }
}

TEST_F(PublicationTest, VariableThatDoesNotFitIsReportedAndTheRestWritten) {
  // 48 bytes: after VIDEO and ROW, COL=132 needs one byte more than is left; CPU=3 fits.
  Shell({"PATH=Z:\\XXXXXXXXXXXXXX"}, 48);
  Texts.ColText.Assign("132");
  Texts.CpuText.Assign("3");
  Options.CpuWanted = 1;

  EXPECT_EQ(Publish(), "\r\nInsufficient environment space for column DOS variable.\r\n");
  EXPECT_EQ(Environment(), (Entries{"PATH=Z:\\XXXXXXXXXXXXXX", "VIDEO=VGA", "ROW=25", "CPU=3"}));
}

TEST_F(PublicationTest, EnvHoldsTheFreeSpaceWithItselfInPlace) {
  const struct {
    uint16_t Size;
    Entries Start;
  } cases[] = {
      {1088, {"PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM"}},
      {128, {"PATH=Z:\\", "ENV=123456"}},  // an old, longer ENV is replaced
      {32, {"PATH=Z:\\"}},
  };
  for (const auto& c : cases) {
    SetUp();
    Shell(c.Start, c.Size);
    Options.VideoWanted = 0;
    Options.RowColWanted = 0;
    Options.EnvFreeWanted = 1;
    EXPECT_EQ(Publish(), "");
    Entries env = Environment();
    ASSERT_FALSE(env.empty());
    EXPECT_EQ(env.back(), "ENV=" + std::to_string(Free())) << c.Size;
    EXPECT_EQ(std::count_if(env.begin(), env.end(),
                            [](const std::string& e) { return e.rfind("ENV=", 0) == 0; }),
              1);
  }
}

// SvarCOM reloads itself after a run from the COMSPEC entry it found before
// it. Once a run has published its findings, the same run again, in either
// mode, writes not one byte; a value of the same length is written over the
// old one, and no entry moves.
TEST_F(PublicationTest, ARunThatChangesNothingLeavesEveryEntryWhereItLies) {
  const struct {
    const char* Label;
    void (*Choose)();
  } runs[] = {
      {"VIDEO +SYS +CPU +VER +KBD +TENV +ENV",
       [] {
         Options.SystemWanted = 1;
         Options.CpuWanted = 1;
         Options.VersionWanted = 1;
         Options.KeyboardWanted = 1;
         Options.EnvTotalWanted = 1;
         Options.EnvFreeWanted = 1;
       }},
      {"VIDEO", [] {}},
      {"+E", [] { Options.ErrorlevelMode = 1; }},
      {"+E +ENV",
       [] {
         Options.ErrorlevelMode = 1;
         Options.VideoWanted = 0;
         Options.RowColWanted = 0;
         Options.EnvFreeWanted = 1;
       }},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Label);
    SetUp();
    Shell(DefaultEnvironment(ShellKind::SvarCom), 1024, ShellKind::SvarCom);
    Options.EnvFreeWanted = 1;  // an ENV for the refresh of every later run
    Publish();
    MoveComspecLast();
    ResetOptions();
    run.Choose();
    Publish();
    MoveComspecLast();
    std::string before = BlockBytes();
    uint32_t comspec = static_cast<uint32_t>(before.find("COMSPEC="));

    CurrentPc().WatchWrites(SimulatedPc::Linear(Layout.ShellEnvironment, 0),
                            Layout.ShellEnvironmentSize);
    Publish();
    EXPECT_EQ(CurrentPc().WatchedWrites(), 0u);
    EXPECT_EQ(BlockBytes(), before);

    if (Options.VideoWanted != 0 && Options.ErrorlevelMode == 0) {
      Texts.VideoText.Assign("EGA");
      Publish();
      std::string after = BlockBytes();
      EXPECT_EQ(after.find("COMSPEC="), comspec);
      EXPECT_EQ(after.replace(after.find("VIDEO=EGA"), 9, "VIDEO=VGA"), before);
    }
  }
}

TEST_F(PublicationTest, ErrorlevelModeOnlyRefreshesAnExistingEnv) {
  const struct {
    Entries Start;
    uint8_t EnvFreeWanted;
    bool Refreshed;
  } cases[] = {
      {{"PATH=Z:\\"}, 0, false},
      {{"ENV=5", "PATH=Z:\\"}, 0, true},
      {{"ENV=5", "PATH=Z:\\"}, 1, true},
  };
  for (const auto& c : cases) {
    SetUp();
    Shell(c.Start);
    Options.ErrorlevelMode = 1;
    Options.EnvFreeWanted = c.EnvFreeWanted;
    Errorlevel = 9;
    EXPECT_EQ(Publish(), "");
    Entries env = Environment();
    if (c.Refreshed) {
      EXPECT_EQ(env, (Entries{"PATH=Z:\\", "ENV=" + std::to_string(Free())}));
    } else {
      EXPECT_EQ(env, c.Start);
    }
    // Each refresh pass measures again; the last measure is the exit code.
    EXPECT_EQ(Errorlevel, c.EnvFreeWanted != 0 ? Free() : 9);
  }
}

// A shell reads an entry up to its first '=', so such a name is refused
// whole; only the name that would be written counts.
TEST_F(PublicationTest, VariableNameWithEqualsSignIsRefused) {
  struct {
    const char* Name;
    uint8_t VideoWanted;
    uint8_t ErrorlevelMode;
    bool Valid;
  } const cases[] = {
      {"A=B", 1, 0, false},
      {"=", 1, 0, false},
      {"VIDEO=", 1, 0, false},
      {"ABCDEFGHIJKLMNOPQRST=X", 1, 0, true},  // the '=' falls past the cut to 20
      {"ABCDEFGHIJKLMNOPQRS=X", 1, 0, false},  // the '=' is the 20th, kept
      {"VIDEO", 1, 0, true},
      {"X=Y", 0, 0, true},  // -V: no name is written
      {"X=Y", 1, 1, true},  // +E: nor here
  };
  for (const auto& c : cases) {
    Options.CommandText.Assign(TextView::FromZeroEnded(c.Name));
    Options.VideoWanted = c.VideoWanted;
    Options.ErrorlevelMode = c.ErrorlevelMode;
    StdOutputCapture output;
    EXPECT_EQ(CheckVariableName(), c.Valid) << c.Name;
    EXPECT_EQ(output.Finish(), c.Valid ? "" : "Invalid variable name.\r\n") << c.Name;
  }
}

TEST_F(PublicationTest, NoMasterEnvironment) {
  // A machine without any DOS memory laid out.
  EXPECT_EQ(Publish(), "Can't find master environment.\r\n");

  Options.ErrorlevelMode = 1;
  Options.EnvFreeWanted = 1;
  Errorlevel = 9;
  EXPECT_EQ(Publish(), "");
  EXPECT_EQ(Errorlevel, 0);
}

TEST_F(PublicationTest, DebugReportDumpsTheEnvironmentAfterTheWrites) {
  Shell({"PATH=Z:\\"}, 64);
  Options.DebugReport = 1;
  EXPECT_EQ(Publish(),
            "\r\nPATH=Z:\\\r\nVIDEO=VGA\r\nROW=25\r\nCOL=80\r\n\r\nBytes free: 30\r\n"
            "\r\nDoserror = 0\r\n");

  SetUp();
  Shell({"PATH=Z:\\"}, 64);
  Options.DebugReport = 1;
  Options.ErrorlevelMode = 1;
  Errorlevel = 7;
  EXPECT_EQ(Publish(),
            "\r\nPATH=Z:\\\r\n\r\nBytes free: 54\r\n"
            "Errorlevel = 7\r\n\r\nDoserror = 0\r\n");
}

}  // namespace
