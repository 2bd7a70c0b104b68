// The probe's facts after start-up on every built-in machine.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/host/sim/builtin_profiles.h"
#include "probe/probe_state.h"
#include "support/test_machine.h"

namespace {

// Checks the facts that start-up records for whole machines, where the display probe's tests look
// at single branches. Each row of the table is both a test case and the name of the built-in
// profile to install; the test runs the start-up probes on it and compares ProbeState field by
// field. A second test walks the profiles and demands a row for each, so a new built-in machine
// needs its expected facts added here.
struct ProbedMachine {
  const char* Name;
  // The rows are filled by position and these are all bytes, so two swapped columns still compile.
  // New fields must be added in the same order here and in the table.
  uint8_t VideoMode, ScreenCols, ScreenRows, ModelByte, ActiveDisplay, AlternateDisplay;
  // Display3270 has 0x00 as a real answer, as on ibm-3270pc-5151, so Is3270 is needed to tell that
  // from a machine without the table.
  uint8_t HasDcc, Is3270, Display3270;
  // A full word, such as 0x5140 for the LCD; 0 on machines that are not a Convertible.
  uint16_t ConvertibleDisplay;
  // The kind is 1 for a plain Hercules card, 2 for Plus, 3 for InColor and 0 for none. The class
  // runs from 0 for the 8086 to 3 for the 80386.
  uint8_t HerculesKind, CpuClass;
};

// GoogleTest finds this by argument type and prints the machine's name in a failure instead of the
// row's raw bytes.
void PrintTo(const ProbedMachine& row, std::ostream* out) {
  *out << row.Name;
}

// clang-format off
constexpr ProbedMachine Machines[] = {
  // name                     mode cols rows model act  alt  dcc 3270 d3270 conv  herc cpu
  {"dosbox-hercules",           7,  80,  25, 0xFC, 1,   0,    0,  0,  0,    0,      1,  3},
  {"dosbox-cga",                3,  80,  25, 0xFC, 2,   0,    0,  0,  0,    0,      0,  3},
  {"dosbox-tandy",              3,  80,  25, 0xFF, 2,   0,    0,  0,  0,    0,      0,  3},
  {"dosbox-pcjr",               3,  80,  25, 0xFD, 2,   0,    0,  0,  0,    0,      0,  3},
  {"dosbox-ega",                3,  80,  25, 0xFC, 4,   0,    0,  0,  0,    0,      0,  3},
  {"dosbox-vgaonly",            3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-svga_s3",            3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-svga_et3000",        3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-svga_et4000",        3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-svga_paradise",      3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-vesa_nolfb",         3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"dosbox-vesa_oldvbe",        3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  3},
  {"ibm-pc-mda",                7,  80,  25, 0xFF, 1,   0,    0,  0,  0,    0,      0,  0},
  {"xt-80188-cga",              3,  80,  25, 0xFE, 2,   0,    0,  0,  0,    0,      0,  1},
  {"ibm-xt-cga",                3,  80,  25, 0xFE, 2,   0,    0,  0,  0,    0,      0,  0},
  {"ibm-xt-hercules",           7,  80,  25, 0xFE, 1,   0,    0,  0,  0,    0,      1,  0},
  {"ibm-xt-hercules_plus",      7,  80,  25, 0xFE, 1,   0,    0,  0,  0,    0,      2,  0},
  // The Hercules card answers the controller test and is then tested itself.
  {"ibm-xt-cga-hercules",       3,  80,  25, 0xFE, 2,   1,    0,  0,  0,    0,      1,  0},
  {"ibm-pcjr",                  3,  80,  25, 0xFD, 2,   0,    0,  0,  0,    0,      0,  0},
  {"ibm-at-1984-ega",           3,  80,  25, 0xFC, 4,   0,    0,  0,  0,    0,      0,  2},
  {"ibm-at-ega-mono",           7,  80,  25, 0xFC, 5,   0,    0,  0,  0,    0,      0,  2},
  {"ibm-at-ega-43rows",         3,  80,  43, 0xFC, 4,   0,    0,  0,  0,    0,      0,  2},
  {"ibm-at-pgc",                3,  80,  25, 0xFC, 6,   7,    1,  0,  0,    0,      0,  2},
  {"ibm-at-vga-mda",            3,  80,  25, 0xFC, 8,   1,    1,  0,  0,    0,      0,  2},
  {"ibm-at-hercules_incolor",   7,  80,  25, 0xFC, 1,   0,    0,  0,  0,    0,      3,  2},
  {"ibm-xt286-cga-mda",         3,  80,  25, 0xFC, 2,   1,    0,  0,  0,    0,      0,  2},
  // The EGA is not active: it becomes the alternate and the controller test is skipped.
  {"ibm-xt-1986-mda-ega",       7,  80,  25, 0xFB, 1,   4,    0,  0,  0,    0,      0,  0},
  {"ibm-ps2-m50",               3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  2},
  {"ibm-ps2-m60-mono",          7,  80,  25, 0xFC, 7,   0,    1,  0,  0,    0,      0,  2},
  {"ibm-ps1",                   3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  2},
  {"ibm-ps2-m30",               3,  80,  25, 0xFA, 0x0C, 0,   1,  0,  0,    0,      0,  0},
  {"ibm-ps2-m25-mono",          3,  80,  25, 0xFA, 0x0B, 0,   1,  0,  0,    0,      0,  0},
  {"ibm-convertible-lcd",       3,  80,  25, 0xF9, 2,   0,    0,  0,  0,    0x5140, 0,  0},
  {"ibm-convertible-cga",       3,  80,  25, 0xF9, 2,   0,    0,  0,  0,    0x5153, 0,  0},
  {"ibm-convertible-mono",      7,  80,  25, 0xF9, 1,   0,    0,  0,  0,    0x5151, 0,  0},
  {"ibm-ps2-m70",               3,  80,  25, 0xF8, 8,   0,    1,  0,  0,    0,      0,  3},
  {"ibm-ps2-m80-16",            7,  80,  25, 0xF8, 7,   0,    1,  0,  0,    0,      0,  3},
  {"ibm-ps2-m80-20",            3,  80,  25, 0xF8, 8,   0,    1,  0,  0,    0,      0,  3},
  {"ibm-ps2-p70",               7,  80,  25, 0xF8, 7,   0,    1,  0,  0,    0,      0,  3},
  {"ibm-3270pc-5151",           7,  80,  25, 0xFE, 1,   0,    0,  1,  0x00, 0,      0,  0},
  {"ibm-3270pc-3295",           7,  80,  25, 0xFE, 1,   0,    0,  1,  0x01, 0,      0,  0},
  {"ibm-3270pc-5272",           3,  80,  25, 0xFE, 2,   0,    0,  1,  0x02, 0,      0,  0},
  {"ibm-3270pc-5279",           3,  80,  25, 0xFE, 2,   0,    0,  1,  0x03, 0,      0,  0},
  {"ibm-3270pc-5379-c01",       3,  80,  25, 0xFE, 2,   0,    0,  1,  0x04, 0,      0,  0},
  {"ibm-3270pc-5379-m01",       7,  80,  25, 0xFE, 1,   0,    0,  1,  0x05, 0,      0,  0},
  // A status port that never changes is no Hercules card.
  {"hostile-hercules-stuck",    7,  80,  25, 0xFE, 1,   0,    0,  0,  0,    0,      0,  0},
  {"hostile-garbage-vga",       3,  80,  25, 0xFC, 8,   0,    1,  0,  0,    0,      0,  2},
  {"hostile-garbage-ega",       3,  80,  25, 0xFC, 4,   1,    0,  0,  0,    0,      0,  2},
};
// clang-format on

class MachineProbeTest : public ::testing::TestWithParam<ProbedMachine> {};

TEST_P(MachineProbeTest, StartUpRecordsTheMachinesFacts) {
  const ProbedMachine& expected = GetParam();
  // Must come first: the probes read whichever machine is installed, and the name has to match a
  // built-in profile exactly.
  InstallBuiltin(expected.Name);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.VideoMode, expected.VideoMode);
  EXPECT_EQ(ProbeState.ScreenCols, expected.ScreenCols);
  EXPECT_EQ(ProbeState.ScreenRows, expected.ScreenRows);
  EXPECT_EQ(ProbeState.ModelByte, expected.ModelByte);
  // Where neither a display combination nor an active EGA decides, the code follows the mode: mode
  // 7 gives 1 and mode 3 gives 2, as in the 3270 and Convertible rows.
  EXPECT_EQ(ProbeState.ActiveDisplay, expected.ActiveDisplay);
  // 0 means that no second display was recorded. On ibm-at-vga-mda the active display is 8 and the
  // MDA beside it gives 1.
  EXPECT_EQ(ProbeState.AlternateDisplay, expected.AlternateDisplay);
  // An EGA alone leaves this 0; the VGA, PGC and PS/2 rows have it set because their BIOS answers
  // the display combination call.
  EXPECT_EQ(ProbeState.HasDcc, expected.HasDcc);
  EXPECT_EQ(ProbeState.Is3270, expected.Is3270);
  EXPECT_EQ(ProbeState.Display3270, expected.Display3270);
  EXPECT_EQ(ProbeState.ConvertibleDisplay, expected.ConvertibleDisplay);
  // The card need not be the active one: ibm-xt-cga-hercules runs on its CGA and still expects 1.
  EXPECT_EQ(ProbeState.HerculesKind, expected.HerculesKind);
  EXPECT_EQ(ProbeState.CpuClass, expected.CpuClass);
  // Start-up leaves the submodel to the system classification.
  EXPECT_EQ(ProbeState.SubmodelByte, 0);
  // Start-up clears this mark, so later runs of the probe can be told from the first.
  EXPECT_EQ(ProbeState.FirstRun, 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltinMachines, MachineProbeTest, ::testing::ValuesIn(Machines),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so ibm-pc-mda becomes ibm_pc_mda. Names must still differ after that,
                           // as duplicates are refused.
                           std::string name = info.param.Name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for a negative
                             // value, which a plain char can hold.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(MachineProbeTable, CoversEveryBuiltinMachine) {
  // A set, so a name listed twice counts once; the lookup below gives 0 or 1.
  std::set<std::string> listed;
  for (const ProbedMachine& machine : Machines) {
    listed.insert(machine.Name);
  }
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    // An expectation, not an assertion, so that one run names every profile without a row. The
    // check goes one way: it does not look for rows that lack a profile.
    EXPECT_TRUE(listed.count(std::string(profile.Name)) == 1) << profile.Name;
  }
}

}  // namespace
