// Rows and columns, system, processor, DOS version and keyboard.
#include <gtest/gtest.h>

#include <string>

#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "console/monitor_prompt.h"
#include "driver/options.h"
#include "probe/probe_state.h"
#include "probe/system_probe.h"
#include "support/test_machine.h"

namespace {

std::string Text(const ResultText& text) {
  return std::string(text.Data(), text.Length());
}

struct GeometryCase {
  uint8_t Rows;
  uint8_t Cols;
  uint16_t Addition;
};

class RowsCols : public ::testing::TestWithParam<GeometryCase> {};

// Runs each geometry with the flag set and then clear. Both texts are expected each time, because
// the flag governs the errorlevel and not the naming of rows and columns.
TEST_P(RowsCols, AddOnlyUnderTheirFlag) {
  const GeometryCase& row = GetParam();
  for (uint8_t wanted : {1, 0}) {
    InstallPlan(PlanWith(AdapterKind::Vga));
    Options.RowColWanted = wanted;
    ProbeState.ScreenRows = row.Rows;
    ProbeState.ScreenCols = row.Cols;
    DetectionTexts texts;
    const ResultText& rows = texts.RowText;
    const ResultText& cols = texts.ColText;
    // A start other than zero tells adding from assigning: 25 by 40 must end at 5 + 30 = 35, where
    // an assignment would leave 30.
    uint16_t errorlevel = 5;
    ClassifyRowsCols(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Text(rows), std::to_string(row.Rows));
    EXPECT_EQ(Text(cols), std::to_string(row.Cols));
    EXPECT_EQ(errorlevel, 5 + (wanted != 0 ? row.Addition : 0));
  }
}

// With 80 columns, 25, 43 and 50 rows add nothing, and neither does 25 by 132. Forty columns add
// 30 at 25 rows but 60 at 43 or 50. Even 0 by 0 gets its decimal texts and adds 60.
INSTANTIATE_TEST_SUITE_P(Geometries, RowsCols,
                         ::testing::Values(GeometryCase{25, 80, 0}, GeometryCase{25, 40, 30},
                                           GeometryCase{43, 80, 0}, GeometryCase{50, 80, 0},
                                           GeometryCase{25, 132, 0}, GeometryCase{43, 40, 60},
                                           GeometryCase{50, 40, 60}, GeometryCase{30, 132, 60},
                                           GeometryCase{0, 0, 60}));

struct SystemCase {
  uint8_t RomModel;
  // Without a value the plan has no model byte from the configuration table, and the expected name
  // follows from the ROM byte: 0xFC then gives the same "AT-6M-85" as submodel 0x00 does.
  std::optional<uint8_t> TableModel;
  uint8_t Submodel;
  // Where a model has no name for the submodel, the text is both bytes in decimal, so 0xFC with
  // 0x06 gives "252-6". An unknown model gives its own byte alone: 0x9A with submodel 0x03 is
  // "154".
  const char* Text;
  uint16_t Code;
};

class SystemTable : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemTable, NamesTheModel) {
  const SystemCase& row = GetParam();
  for (uint8_t wanted : {1, 0}) {
    MachinePlan plan = PlanWith(AdapterKind::Vga);
    plan.ModelByte = row.RomModel;
    plan.ConfigModel = row.TableModel;
    plan.ConfigSubmodel = row.Submodel;
    InstallPlan(plan);
    Options.SystemWanted = wanted;
    // Must come before ProbeSystemFacts(), which may put the table's model in its place. Set
    // afterwards, the ROM's 0xFC would hide the table's 0xF8, and that row would no longer be
    // named "PS2-M80-16M".
    ProbeState.ModelByte = row.RomModel;
    ProbeSystemFacts();
    DetectionTexts texts;
    ResultText& sys = texts.SysText;
    // Text left from before must be replaced; if the name were appended, a PC would read "OLDPC".
    sys.Assign("OLD");
    // 99 is no code in the table, so an untouched level can't be mistaken for a result.
    uint16_t errorlevel = 99;
    ClassifySystem(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Text(sys), row.Text);
    EXPECT_EQ(errorlevel, wanted != 0 ? row.Code : 99);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, SystemTable, ::testing::Values(
    // The table's submodel must not count for models that are never asked.
    SystemCase{0xFF, 0xFF, 0x07, "PC", 1},
    SystemCase{0xFE, 0xFE, 0x07, "XT", 2},
    SystemCase{0xFD, 0xFD, 0x07, "PC-JR", 3},
    SystemCase{0xFC, std::nullopt, 0, "AT-6M-85", 5},
    SystemCase{0xFC, 0xFC, 0x00, "AT-6M-85", 5},
    SystemCase{0xFC, 0xFC, 0x01, "AT-8M+", 6},
    SystemCase{0xFC, 0xFC, 0x02, "XT-286", 7},
    SystemCase{0xFC, 0xFC, 0x04, "PS2-M50", 8},
    SystemCase{0xFC, 0xFC, 0x05, "PS2-M60", 9},
    SystemCase{0xFC, 0xFC, 0x06, "252-6", 17},
    SystemCase{0xFC, 0xFC, 0x0B, "252-11", 17},
    SystemCase{0xFB, 0xFB, 0x01, "XT-256-640", 10},
    SystemCase{0xFA, 0xFA, 0x00, "PS2-M30", 11},
    SystemCase{0xFA, 0xFA, 0x01, "PS2-M25", 12},
    SystemCase{0xFA, 0xFA, 0x02, "250-2", 17},
    SystemCase{0xF9, 0xF9, 0x00, "PC-CONV", 13},
    SystemCase{0xF8, 0xF8, 0x09, "PS2-M70-16M", 14},
    SystemCase{0xF8, 0xF8, 0x00, "PS2-M80-16M", 15},
    SystemCase{0xF8, 0xF8, 0x04, "PS2-M80-20M", 16},
    SystemCase{0xF8, 0xF8, 0x0B, "248-11", 17},
    // The table's model byte replaces the ROM's.
    SystemCase{0xFC, 0xF8, 0x00, "PS2-M80-16M", 15},
    SystemCase{0xFC, 0x9A, 0x03, "154", 17},
    SystemCase{0x00, std::nullopt, 0, "0", 17}));
// clang-format on

struct CpuCase {
  uint8_t Class;
  const char* Text;
  // Thirty per class up to 120. Class 255 stays at 120 as well, so the addition doesn't go on
  // growing with the class number.
  uint16_t Addition;
};

class CpuTable : public ::testing::TestWithParam<CpuCase> {};

TEST_P(CpuTable, NamesTheClassAndAddsUnderItsFlag) {
  for (uint8_t wanted : {1, 0}) {
    InstallPlan(PlanWith(AdapterKind::Vga));
    Options.CpuWanted = wanted;
    ProbeState.CpuClass = GetParam().Class;
    DetectionTexts texts;
    const ResultText& cpu = texts.CpuText;
    uint16_t errorlevel = 6;
    ClassifyCpu(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Text(cpu), GetParam().Text);
    EXPECT_EQ(errorlevel, 6 + (wanted != 0 ? GetParam().Addition : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, CpuTable,
                         ::testing::Values(CpuCase{0, "8088_86", 0}, CpuCase{1, "80186", 30},
                                           CpuCase{2, "80286", 60}, CpuCase{3, "80386", 90},
                                           CpuCase{4, "4", 120}, CpuCase{255, "255", 120}));

struct VersionCase {
  uint8_t Major;
  uint8_t Minor;
  const char* Text;
  // Ten times the major number plus the tens of the minor, the last digit being dropped: 2.11
  // gives 20 + 1 = 21 and 6.22 gives 62. At 255.255 it is 2550 + 25 = 2575, which needs more than
  // eight bits.
  uint16_t Code;
};

class DosVersionTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DosVersionTable, SetsTheLevelOnlyWithBothFlags) {
  const VersionCase& row = GetParam();
  struct Flags {
    uint8_t ErrorlevelMode, VersionWanted;
  };
  // Each flag is also tried alone, to show that neither sets the level by itself; the text is
  // expected in all three rounds.
  for (Flags flags : {Flags{1, 1}, Flags{0, 1}, Flags{1, 0}}) {
    MachinePlan plan = PlanWith(AdapterKind::Vga);
    plan.DosMajor = row.Major;
    plan.DosMinor = row.Minor;
    InstallPlan(plan);
    Options.ErrorlevelMode = flags.ErrorlevelMode;
    Options.VersionWanted = flags.VersionWanted;
    ProbeSystemFacts();
    DetectionTexts texts;
    const ResultText& ver = texts.VerText;
    uint16_t errorlevel = 7;
    ClassifyDosVersion(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Text(ver), row.Text);
    bool both = flags.ErrorlevelMode != 0 && flags.VersionWanted != 0;
    EXPECT_EQ(errorlevel, both ? row.Code : 7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DosVersionTable,
    ::testing::Values(VersionCase{3, 30, "3.30", 33}, VersionCase{4, 0, "4.0", 40},
                      VersionCase{3, 10, "3.10", 31}, VersionCase{2, 11, "2.11", 21},
                      VersionCase{6, 22, "6.22", 62}, VersionCase{5, 0, "5.0", 50},
                      VersionCase{255, 255, "255.255", 2575}));

struct KeyboardCase {
  uint8_t Flags;
  const char* Text;
  uint16_t Code;
};

class KeyboardTable : public ::testing::TestWithParam<KeyboardCase> {};

// Zero is judged first and gives "83". Of the other bytes, those with 0x10 set give "ENH" and the
// rest "AT": 0x90 has that bit among others, while 0xEF has all bits but that one and is still
// "AT".
TEST_P(KeyboardTable, JudgesTheWholeByteThenBit4) {
  for (uint8_t wanted : {1, 0}) {
    MachinePlan plan = PlanWith(AdapterKind::Vga);
    plan.KeyboardFlags = GetParam().Flags;
    InstallPlan(plan);
    Options.KeyboardWanted = wanted;
    ProbeSystemFacts();
    DetectionTexts texts;
    const ResultText& kbd = texts.KbdText;
    uint16_t errorlevel = 8;
    ClassifyKeyboard(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Text(kbd), GetParam().Text);
    EXPECT_EQ(errorlevel, wanted != 0 ? GetParam().Code : 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, KeyboardTable,
                         ::testing::Values(KeyboardCase{0x00, "83", 1}, KeyboardCase{0x01, "AT", 2},
                                           KeyboardCase{0x02, "AT", 2}, KeyboardCase{0x08, "AT", 2},
                                           KeyboardCase{0x10, "ENH", 3},
                                           KeyboardCase{0x90, "ENH", 3},
                                           KeyboardCase{0xEF, "AT", 2}));

// The whole detection, as the option combinations of errorlevel mode give it.
struct CombinedCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters and digits.
  const char* Name;
  CpuKind Cpu;
  uint8_t VideoWanted, RowColWanted, SystemWanted, CpuWanted;
  uint16_t Errorlevel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CombinedCase; without it a failure would show the case as raw bytes.
void PrintTo(const CombinedCase& row, std::ostream* out) {
  *out << row.Name;
}

class CombinedLevels : public ::testing::TestWithParam<CombinedCase> {};

// The display step sets 5, the 40 columns add 30, the system code replaces what is there with 6,
// and the processor adds last: 6 + 60 = 66 for an 80286. With the processor before the system
// step, its 60 would be lost.
TEST_P(CombinedLevels, FollowTheOrderOfTheSteps) {
  const CombinedCase& row = GetParam();
  MachinePlan plan = PlanWith(AdapterKind::Ega);
  plan.ConfigModel = 0xFC;
  plan.ConfigSubmodel = 0x01;
  plan.Cpu = row.Cpu;
  plan.Columns = 40;
  InstallPlan(plan);
  RunStartUpProbes();
  ProbeSystemFacts();
  Options.ErrorlevelMode = 1;
  Options.VideoWanted = row.VideoWanted;
  Options.RowColWanted = row.RowColWanted;
  Options.SystemWanted = row.SystemWanted;
  Options.CpuWanted = row.CpuWanted;
  DetectionTexts texts;
  uint16_t errorlevel = 0;
  ClassifyDisplay(ProbeState, Options, texts, errorlevel, AskCgaMonitor);
  EXPECT_EQ(errorlevel, row.Errorlevel);
  // The name is expected in all five cases, though three of them leave SystemWanted at 0.
  EXPECT_EQ(Text(texts.SysText), "AT-8M+");
}

INSTANTIATE_TEST_SUITE_P(Options, CombinedLevels,
                         ::testing::Values(
                             // An EGA in 25 rows by 40 columns: 5, plus 30.
                             CombinedCase{"VideoWithRowsCols", CpuKind::I80286, 1, 1, 0, 0, 35},
                             CombinedCase{"SystemAndCpu", CpuKind::I80286, 0, 0, 1, 1, 66},
                             CombinedCase{"CpuAlone8088", CpuKind::I8086, 0, 0, 0, 1, 0},
                             CombinedCase{"CpuAlone386", CpuKind::I80386, 0, 0, 0, 1, 90},
                             // The system code replaces what the display step left.
                             CombinedCase{"VideoThenSystem", CpuKind::I80286, 1, 1, 1, 0, 6}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
