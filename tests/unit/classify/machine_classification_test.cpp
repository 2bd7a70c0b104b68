// What the detection makes of every built-in machine: the start-up probes,
// then ClassifyDisplay as the driver calls it with "+E".
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "console/monitor_prompt.h"
#include "driver/options.h"
#include "platform/host/sim/builtin_profiles.h"
#include "probe/probe_state.h"
#include "probe/system_probe.h"
#include "support/test_machine.h"

namespace {

// One expected result per built-in profile, with Name as the key given to InstallBuiltin. Long and
// Short are two forms of the same VideoText and share the Errorlevel; the last four texts are
// compared in the long-name run only.
struct ClassifiedMachine {
  const char* Name;
  const char* Long;
  const char* Short;
  uint16_t Errorlevel;  // display code plus the row and column addition
  const char* Sys;
  const char* Cpu;
  const char* Ver;
  const char* Kbd;
};

// Makes a failure show the profile name; without it GoogleTest would print the bytes of the
// struct, which are mostly pointers.
void PrintTo(const ClassifiedMachine& row, std::ostream* out) {
  *out << row.Name;
}

// clang-format off
constexpr ClassifiedMachine Machines[] = {
  // name                    long           short   level  sys            cpu        ver     kbd
  {"dosbox-hercules",        "HGCMONO",     "HGCM",  22, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-cga",             "CGACOLOR",    "CGA",    3, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-tandy",           "CGACOLOR",    "CGA",    3, "PC",            "80386",   "5.0",  "ENH"},
  {"dosbox-pcjr",            "CGACOLOR",    "CGA",    3, "PC-JR",         "80386",   "5.0",  "ENH"},
  {"dosbox-ega",             "EGACOLOR",    "EGAC",   5, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-vgaonly",         "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-svga_s3",         "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-svga_et3000",     "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-svga_et4000",     "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-svga_paradise",   "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-vesa_nolfb",      "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"dosbox-vesa_oldvbe",     "VGACOLOR",    "VGAC",   9, "AT-6M-85",      "80386",   "5.0",  "ENH"},
  {"ibm-pc-mda",             "MDAMONO",     "MDA",    2, "PC",            "8088_86", "2.10", "83"},
  {"xt-80188-cga",           "CGACOLOR",    "CGA",    3, "XT",            "80186",   "3.20", "83"},
  {"ibm-xt-cga",             "CGACOLOR",    "CGA",    3, "XT",            "8088_86", "3.10", "83"},
  {"ibm-xt-hercules",        "HGCMONO",     "HGCM",  22, "XT",            "8088_86", "3.20", "83"},
  {"ibm-xt-hercules_plus",   "HGCPLUS",     "HGCP",  23, "XT",            "8088_86", "3.30", "83"},
  {"ibm-xt-cga-hercules",    "CGACOLOR",    "CGA",    3, "XT",            "8088_86", "3.30", "83"},
  {"ibm-pcjr",               "CGACOLOR",    "CGA",    3, "PC-JR",         "8088_86", "2.10", "83"},
  // Without the configuration service the submodel stays 0.
  {"ibm-at-1984-ega",        "EGACOLOR",    "EGAC",   5, "AT-6M-85",      "80286",   "3.0",  "83"},
  {"ibm-at-ega-mono",        "EGAMONO",     "EGAM",   6, "AT-6M-85",      "80286",   "3.10", "83"},
  // 43 rows by 80 columns adds nothing.
  {"ibm-at-ega-43rows",      "EGACOLOR",    "EGAC",   5, "AT-8M+",        "80286",   "3.30", "ENH"},
  {"ibm-at-pgc",             "PGCCOLOR",    "PGCC",   7, "AT-8M+",        "80286",   "3.30", "83"},
  {"ibm-at-vga-mda",         "VGACOLOR",    "VGAC",   9, "AT-8M+",        "80286",   "4.0",  "ENH"},
  {"ibm-at-hercules_incolor","HERCINCOLOR", "HGCC",  24, "AT-8M+",        "80286",   "3.30", "ENH"},
  {"ibm-xt286-cga-mda",      "CGACOLOR",    "CGA",    3, "XT-286",        "80286",   "3.30", "ENH"},
  {"ibm-xt-1986-mda-ega",    "MDAMONO",     "MDA",    2, "XT-256-640",    "8088_86", "3.20", "ENH"},
  {"ibm-ps2-m50",            "VGACOLOR",    "VGAC",   9, "PS2-M50",       "80286",   "4.0",  "ENH"},
  {"ibm-ps2-m60-mono",       "VGAMONO",     "VGAM",   8, "PS2-M60",       "80286",   "3.30", "ENH"},
  {"ibm-ps1",                "VGACOLOR",    "VGAC",   9, "252-11",        "80286",   "4.0",  "ENH"},
  // The display combination table's MCGA short names.
  {"ibm-ps2-m30",            "MCGACOLOR",   "MGCC",  12, "PS2-M30",       "8088_86", "3.30", "ENH"},
  {"ibm-ps2-m25-mono",       "MCGAMONO",    "MGCM",  11, "PS2-M25",       "8088_86", "3.30", "ENH"},
  {"ibm-convertible-lcd",    "LCD",         "LCD",   19, "PC-CONV",       "8088_86", "3.20", "83"},
  {"ibm-convertible-cga",    "CGA-LCD",     "CGAL",  20, "PC-CONV",       "8088_86", "3.20", "83"},
  {"ibm-convertible-mono",   "MONO-LCD",    "MONL",  21, "PC-CONV",       "8088_86", "3.20", "83"},
  {"ibm-ps2-m70",            "VGACOLOR",    "VGAC",   9, "PS2-M70-16M",   "80386",   "4.0",  "ENH"},
  {"ibm-ps2-m80-16",         "VGAMONO",     "VGAM",   8, "PS2-M80-16M",   "80386",   "3.30", "ENH"},
  {"ibm-ps2-m80-20",         "VGACOLOR",    "VGAC",   9, "PS2-M80-20M",   "80386",   "5.0",  "ENH"},
  {"ibm-ps2-p70",            "VGAMONO",     "VGAM",   8, "248-11",        "80386",   "4.0",  "ENH"},
  {"ibm-3270pc-5151",        "5151-5272",   "5151",  14, "XT",            "8088_86", "3.10", "83"},
  {"ibm-3270pc-3295",        "3295",        "3295",  15, "XT",            "8088_86", "3.10", "83"},
  {"ibm-3270pc-5272",        "5151-5272",   "5151",  14, "XT",            "8088_86", "3.10", "83"},
  {"ibm-3270pc-5279",        "5279",        "5279",  16, "XT",            "8088_86", "3.10", "83"},
  {"ibm-3270pc-5379-c01",    "5379-C01",    "379C",  17, "XT",            "8088_86", "3.10", "83"},
  {"ibm-3270pc-5379-m01",    "5379-M01",    "379M",  18, "XT",            "8088_86", "3.10", "83"},
  {"hostile-hercules-stuck", "MDAMONO",     "MDA",    2, "XT",            "8088_86", "3.30", "83"},
  {"hostile-garbage-vga",    "VGACOLOR",    "VGAC",   9, "PS2-M50",       "80286",   "4.0",  "ENH"},
  {"hostile-garbage-ega",    "EGACOLOR",    "EGAC",   5, "AT-8M+",        "80286",   "3.30", "83"},
};
// clang-format on

std::string Text(const ResultText& text) {
  // Takes the length from the text itself, so the comparison does not depend on a terminating
  // zero.
  return std::string(text.Data(), text.Length());
}

// Unlike a test that writes ProbeState by hand, this one lets the probes find the facts in the
// simulated machine. A wrong row can therefore come from the profile, from a probe or from the
// classification.
class MachineClassificationTest : public ::testing::TestWithParam<ClassifiedMachine> {
 protected:
  // Runs the whole chain for the current row and returns the texts, with the code in errorlevel.
  // The order matters: the machine must be installed before the probes read it, and the probes
  // must have filled ProbeState before ClassifyDisplay uses it.
  DetectionTexts Classify(bool shortNames, uint16_t& errorlevel) {
    InstallBuiltin(GetParam().Name);
    RunStartUpProbes();
    ProbeSystemFacts();
    // Set only now because InstallBuiltin resets the options. VideoWanted and RowColWanted keep
    // the 1 they get there, so display code and row and column addition both count. No keys are
    // scripted in this test, so the CGA rows rely on the monitor prompt staying off after the
    // reset.
    Options.ErrorlevelMode = 1;
    Options.ShortNames = shortNames ? 1 : 0;
    DetectionTexts texts;
    // The callers pass an uninitialised variable, so this gives it a defined start, and whatever
    // it holds afterwards was put there by ClassifyDisplay.
    errorlevel = 0;
    ClassifyDisplay(ProbeState, Options, texts, errorlevel, AskCgaMonitor);
    return texts;
  }
};

// Checks all texts of a row together with its errorlevel. A machine with two adapters still has a
// single expected display: ibm-xt-cga-hercules gives CGACOLOR with 3, while ibm-xt-hercules gives
// HGCMONO with 22.
TEST_P(MachineClassificationTest, LongNamesAndSecondaryTexts) {
  const ClassifiedMachine& expected = GetParam();
  uint16_t errorlevel;
  DetectionTexts texts = Classify(false, errorlevel);
  EXPECT_EQ(Text(texts.VideoText), expected.Long);
  EXPECT_EQ(errorlevel, expected.Errorlevel);
  EXPECT_EQ(Text(texts.SysText), expected.Sys);
  EXPECT_EQ(Text(texts.CpuText), expected.Cpu);
  EXPECT_EQ(Text(texts.VerText), expected.Ver);
  EXPECT_EQ(Text(texts.KbdText), expected.Kbd);
}

// Probes the machine afresh, as the first run's state is cleared on installing. The errorlevel
// must equal the one for long names: ibm-ps2-m30 turns from MCGACOLOR into MGCC, yet stays at 12.
TEST_P(MachineClassificationTest, ShortNames) {
  uint16_t errorlevel;
  DetectionTexts texts = Classify(true, errorlevel);
  EXPECT_EQ(Text(texts.VideoText), GetParam().Short);
  EXPECT_EQ(errorlevel, GetParam().Errorlevel);
}

// The last argument names each test after its profile, so that a single machine can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(BuiltinMachines, MachineClassificationTest, ::testing::ValuesIn(Machines),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           // GoogleTest does not accept a hyphen in a test name, so
                           // "dosbox-svga_s3" becomes "dosbox_svga_s3". The names must also be
                           // unique, so two profiles that differ only in punctuation would collide
                           // here, and so would a profile listed twice in Machines.
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for a negative
                             // value, which a plain char can hold.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// Makes a new built-in profile fail until it has a row in Machines. It looks in one direction
// only; a row whose profile is gone shows up in the parameterized tests instead, where
// InstallBuiltin fails for the unknown name.
TEST(MachineClassificationTable, CoversEveryBuiltinMachine) {
  std::set<std::string> listed;
  for (const ClassifiedMachine& machine : Machines) {
    listed.insert(machine.Name);
  }
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    // A set holds a name at most once, so the count is 0 or 1 and says nothing of repeated rows.
    // The profile name is streamed to show which row to add.
    EXPECT_TRUE(listed.count(std::string(profile.Name)) == 1) << profile.Name;
  }
}

}  // namespace
