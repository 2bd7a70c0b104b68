// The display tables: which facts give which name and code.
#include <gtest/gtest.h>

#include <string>

#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "console/monitor_prompt.h"
#include "driver/options.h"
#include "probe/probe_state.h"
#include "support/test_machine.h"

namespace {

// Only fills the Code column: where Long is nullptr the test expects its own starting errorlevel
// instead, so this value is never compared.
constexpr uint16_t Untouched = 0xFFFF;  // the code when the row assigns nothing

// The first six fields are the facts copied into ProbeState, the last three what ClassifyDisplay
// has to make of them. Long and Short share one Code, because the choice of names must not change
// the errorlevel.
struct DisplayCase {
  uint8_t HasDcc;
  uint8_t Is3270;
  uint8_t Display3270;
  uint8_t ActiveDisplay;
  uint8_t HerculesKind;
  uint16_t ConvertibleDisplay;
  const char* Long;  // nullptr: the row assigns nothing
  const char* Short;
  uint16_t Code;
};

// GoogleTest finds this by overload and prints it for a failing row. The int() casts matter: a
// uint8_t would go to the stream as a character, not as a number.
void PrintTo(const DisplayCase& row, std::ostream* out) {
  *out << std::hex << "dcc " << int(row.HasDcc) << " 3270 " << int(row.Is3270) << "/"
       << int(row.Display3270) << " active " << int(row.ActiveDisplay) << " hercules "
       << int(row.HerculesKind) << " convertible " << row.ConvertibleDisplay;
}

std::string Text(const ResultText& text) {
  return std::string(text.Data(), text.Length());
}

// The display step alone: every secondary gate is off, so the errorlevel
// and the video text are what the display step left.
void Classify(const DisplayCase& row, bool shortNames, ResultText& video, uint16_t& errorlevel) {
  // Must come first, since it clears ProbeState and the options. No probe runs afterwards, so the
  // facts below are the row's and not those of the installed VGA machine.
  InstallPlan(PlanWith(AdapterKind::Vga));
  // The reset turned this on. Left on, a row and column addition could end up in the errorlevel
  // beside the display code.
  Options.RowColWanted = 0;
  ProbeState.HasDcc = row.HasDcc;
  ProbeState.Is3270 = row.Is3270;
  ProbeState.Display3270 = row.Display3270;
  ProbeState.ActiveDisplay = row.ActiveDisplay;
  ProbeState.HerculesKind = row.HerculesKind;
  ProbeState.ConvertibleDisplay = row.ConvertibleDisplay;
  // The same model byte serves every row, so the Convertible rows are told from the others by
  // their display word alone.
  ProbeState.ModelByte = 0xFC;
  Options.ShortNames = shortNames ? 1 : 0;
  DetectionTexts texts;
  // Hands the caller's text in, so that a row which assigns nothing leaves it there to be seen;
  // the result is copied back after the call.
  texts.VideoText = video;
  ClassifyDisplay(ProbeState, Options, texts, errorlevel, AskCgaMonitor);
  video = texts.VideoText;
}

class DisplayTables : public ::testing::TestWithParam<DisplayCase> {};

// Runs each row with long and with short names. The starting values "BEFORE" and 77 occur in no
// row, so a step that assigns nothing can be told from one that assigns something. Both must then
// survive together: a changed text with an old code, or the reverse, fails.
TEST_P(DisplayTables, AssignTheRowOrNothing) {
  const DisplayCase& row = GetParam();
  for (bool shortNames : {false, true}) {
    ResultText video;
    video.Assign("BEFORE");
    uint16_t errorlevel = 77;
    Classify(row, shortNames, video, errorlevel);
    if (row.Long == nullptr) {
      EXPECT_EQ(Text(video), "BEFORE");
      EXPECT_EQ(errorlevel, 77);
    } else {
      EXPECT_EQ(Text(video), shortNames ? row.Short : row.Long);
      EXPECT_EQ(errorlevel, row.Code);
    }
  }
}

// clang-format off
constexpr DisplayCase DccRows[] = {
  // dcc 3270 d3270 active herc conv  long          short   code
  {1, 0, 0, 0x00, 0, 0, "NODISPLAY",  "NONE", 1},
  {1, 0, 0, 0x01, 0, 0, "MDAMONO",    "MDA",  2},
  // A Hercules card does not matter when the service answered.
  {1, 0, 0, 0x01, 1, 0, "MDAMONO",    "MDA",  2},
  {1, 0, 0, 0x02, 0, 0, "CGACOLOR",   "CGA",  3},
  {1, 0, 0, 0x03, 0, 0, "DCC3",       "3",    4},
  {1, 0, 0, 0x04, 0, 0, "EGACOLOR",   "EGAC", 5},
  {1, 0, 0, 0x05, 0, 0, "EGAMONO",    "EGAM", 6},
  {1, 0, 0, 0x06, 0, 0, "PGCCOLOR",   "PGCC", 7},
  {1, 0, 0, 0x07, 0, 0, "VGAMONO",    "VGAM", 8},
  {1, 0, 0, 0x08, 0, 0, "VGACOLOR",   "VGAC", 9},
  {1, 0, 0, 0x09, 0, 0, "DCC9-DCC10", "9-10", 10},
  {1, 0, 0, 0x0A, 0, 0, "DCC9-DCC10", "9-10", 10},
  {1, 0, 0, 0x0B, 0, 0, "MCGAMONO",   "MGCM", 11},
  {1, 0, 0, 0x0C, 0, 0, "MCGACOLOR",  "MGCC", 12},
  {1, 0, 0, 0x0D, 0, 0, "NA",         "NA",   13},
  {1, 0, 0, 0x80, 0, 0, "NA",         "NA",   13},
  {1, 0, 0, 0xFE, 0, 0, "NA",         "NA",   13},
  {1, 0, 0, 0xFF, 0, 0, "UNKNOWN",    "UNKN", 25},
  // The service's answer wins over a 3270 table and a Convertible word.
  {1, 1, 3, 0x08, 0, 0x5140, "VGACOLOR", "VGAC", 9},
};

// Display3270 picks the row here, and 0 and 2 share one. Every row has active display 0x02, which
// the adapter table would name CGACOLOR with code 3. The rows for 0x06 and 0xFF therefore also
// show that an unknown 3270 display does not fall through to that table.
constexpr DisplayCase Rows3270[] = {
  {0, 1, 0x00, 0x02, 0, 0, "5151-5272", "5151", 14},
  {0, 1, 0x01, 0x02, 0, 0, "3295",      "3295", 15},
  {0, 1, 0x02, 0x02, 0, 0, "5151-5272", "5151", 14},
  {0, 1, 0x03, 0x02, 0, 0, "5279",      "5279", 16},
  {0, 1, 0x04, 0x02, 0, 0, "5379-C01",  "379C", 17},
  {0, 1, 0x05, 0x02, 0, 0, "5379-M01",  "379M", 18},
  {0, 1, 0x06, 0x02, 0, 0, nullptr,     nullptr, Untouched},
  {0, 1, 0xFF, 0x02, 0, 0, nullptr,     nullptr, Untouched},
  // The 3270 table comes before the Convertible branch.
  {0, 1, 0x03, 0x02, 0, 0x5140, "5279", "5279", 16},
};

// With neither the service nor a 3270, the active display decides, and for 0x01 the Hercules kind
// refines it: 0 gives MDAMONO with 2, 1 gives HGCMONO with 22, and 4 assigns nothing rather than
// falling back to MDAMONO. The MCGA short names are MCGM and MCGC here but MGCM and MGCC in
// DccRows; the two spellings are checked separately and must not be merged.
constexpr DisplayCase AdapterRows[] = {
  {0, 0, 0, 0x00, 0, 0, "NODISPLAY",   "NONE", 1},
  {0, 0, 0, 0x01, 0, 0, "MDAMONO",     "MDA",  2},
  {0, 0, 0, 0x01, 1, 0, "HGCMONO",     "HGCM", 22},
  {0, 0, 0, 0x01, 2, 0, "HGCPLUS",     "HGCP", 23},
  {0, 0, 0, 0x01, 3, 0, "HERCINCOLOR", "HGCC", 24},
  {0, 0, 0, 0x01, 4, 0, nullptr,       nullptr, Untouched},
  {0, 0, 0, 0x02, 0, 0, "CGACOLOR",    "CGA",  3},
  // The Hercules kind belongs to the MDA row alone.
  {0, 0, 0, 0x02, 1, 0, "CGACOLOR",    "CGA",  3},
  {0, 0, 0, 0x04, 0, 0, "EGACOLOR",    "EGAC", 5},
  {0, 0, 0, 0x05, 0, 0, "EGAMONO",     "EGAM", 6},
  {0, 0, 0, 0x0B, 0, 0, "MCGAMONO",    "MCGM", 11},
  {0, 0, 0, 0x0C, 0, 0, "MCGACOLOR",   "MCGC", 12},
  {0, 0, 0, 0x0D, 0, 0, "NA",          "NA",   13},
  {0, 0, 0, 0xFF, 0, 0, "UNKNOWN",     "UNKN", 25},
  // The 3270 flag alone decides: a leftover display byte does not.
  {0, 0, 0x03, 0x04, 0, 0, "EGACOLOR", "EGAC", 5},
};

// The main program keeps the Convertible's display word.
constexpr DisplayCase ConvertibleRows[] = {
  {0, 0, 0, 0x02, 0, 0x5140, "LCD",      "LCD",  19},
  {0, 0, 0, 0x02, 0, 0x5153, "CGA-LCD",  "CGAL", 20},
  {0, 0, 0, 0x01, 1, 0x5151, "MONO-LCD", "MONL", 21},
  {0, 0, 0, 0x02, 0, 0x1500, nullptr,    nullptr, Untouched},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(DisplayCombination, DisplayTables, ::testing::ValuesIn(DccRows));
INSTANTIATE_TEST_SUITE_P(Pc3270, DisplayTables, ::testing::ValuesIn(Rows3270));
INSTANTIATE_TEST_SUITE_P(Adapter, DisplayTables, ::testing::ValuesIn(AdapterRows));
// The word goes before the adapter table: 0x5151 gives MONO-LCD although the active display 0x01
// with Hercules kind 1 would give HGCMONO. An unlisted word such as 0x1500 assigns nothing and
// does not fall back to CGACOLOR.
INSTANTIATE_TEST_SUITE_P(Convertible, DisplayTables, ::testing::ValuesIn(ConvertibleRows));

// VideoWanted governs the errorlevel, not the text: the row's code 9 must not arrive, while
// VGACOLOR is still assigned.
TEST(DisplayClassification, WithoutVideoTheTextStaysAndTheCodeGoes) {
  DisplayCase vga = {1, 0, 0, 0x08, 0, 0, "VGACOLOR", "VGAC", 9};
  uint16_t errorlevel = 0;
  InstallPlan(PlanWith(AdapterKind::Vga));
  // Both switches are cleared after InstallPlan, which sets them to 1. With RowColWanted also off,
  // a nonzero errorlevel could not be blamed on the screen size.
  Options.VideoWanted = 0;
  Options.RowColWanted = 0;
  ProbeState.HasDcc = vga.HasDcc;
  ProbeState.ActiveDisplay = vga.ActiveDisplay;
  DetectionTexts texts;
  ClassifyDisplay(ProbeState, Options, texts, errorlevel, AskCgaMonitor);
  EXPECT_EQ(Text(texts.VideoText), "VGACOLOR");
  EXPECT_EQ(errorlevel, 0);
}

}  // namespace
