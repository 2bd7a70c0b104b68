// The CGA monitor prompt: what it writes to the standard Output and which
// keys it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "console/monitor_prompt.h"
#include "console/text_file.h"
#include "driver/options.h"
#include "probe/probe_state.h"
#include "support/scripted_console.h"
#include "support/test_machine.h"

namespace {

// Compared byte for byte, line ends included. The accepted letter follows the ">" directly.
const std::string Prompt =
    "\r\n      (M)ULTI COLOR MONITOR\r\n      (S)INGLE COLOR MONITOR\r\n\r\n"
    "WHICH TYPE OF MONITOR DO YOU HAVE? >";

constexpr uint8_t Enter = 0x0D;
constexpr uint8_t Esc = 0x1B;
// From here on these are scan codes, read after a 0. They matter as characters too: 0x4D is 'M',
// 0x53 is 'S' and 0x48 is 'H'.
constexpr uint8_t RightArrow = 0x4D;
constexpr uint8_t Delete = 0x53;
constexpr uint8_t UpArrow = 0x48;

// Holds copies of the texts, because the console they come from is gone once Classify returns.
struct Outcome {
  std::string Video;
  uint16_t Errorlevel;
  std::string Standard;
  std::string Crt;
};

// Goes through ClassifyDisplay instead of calling AskCgaMonitor itself, so the decision to ask is
// tested as well. When the console ends, a key left unread aborts the test, so a row also proves
// how many keys the prompt takes.
Outcome Classify(uint8_t hasDcc, uint8_t active, bool prompt, bool shortNames,
                 std::vector<ScriptedKey> keys) {
  InstallPlan(PlanWith(AdapterKind::Cga));
  ScriptedConsole console(std::move(keys));
  // StdOutput outlives this function, so a later call may find it open already.
  if (!StdOutput.IsOpen()) {
    StdOutput.Open();
  }
  Options.RowColWanted = 0;
  Options.PromptMonitor = prompt ? 1 : 0;
  Options.ShortNames = shortNames ? 1 : 0;
  ProbeState.HasDcc = hasDcc;
  ProbeState.ActiveDisplay = active;
  DetectionTexts texts;
  uint16_t errorlevel = 0;
  ClassifyDisplay(ProbeState, Options, texts, errorlevel, AskCgaMonitor);
  return {std::string(texts.VideoText.Data(), texts.VideoText.Length()), errorlevel,
          console.StandardText(), console.CrtText()};
}

struct KeysCase {
  const char* Name;
  std::vector<ScriptedKey> Keys;
  char Accepted;
};

void PrintTo(const KeysCase& row, std::ostream* out) {
  *out << row.Name;
}

class MonitorPrompt : public ::testing::TestWithParam<KeysCase> {};

// Both tables lead to a CGA for 0x02. 'S' changes the result to CGABW with 26, 'M' leaves CGACOLOR
// with 3. The echo is the capital letter even for a small one, and ignored keys leave no trace in
// the output.
TEST_P(MonitorPrompt, WaitsForMOrSAndEchoesIt) {
  for (uint8_t hasDcc : {1, 0}) {  // the display combination table and the adapter table
    Outcome outcome = Classify(hasDcc, 0x02, true, false, GetParam().Keys);
    bool single = GetParam().Accepted == 'S';
    EXPECT_EQ(outcome.Video, single ? "CGABW" : "CGACOLOR");
    EXPECT_EQ(outcome.Errorlevel, single ? 26 : 3);
    EXPECT_EQ(outcome.Standard, Prompt + GetParam().Accepted + "\r\n\r\n");
    EXPECT_EQ(outcome.Crt, "");
  }
}

// In UpArrowIgnored the prompt reads 0, then 0x48, and drops both before it takes the 's'.
INSTANTIATE_TEST_SUITE_P(
    Keys, MonitorPrompt,
    ::testing::Values(
        KeysCase{"LowerS", {ScriptedKey::Plain('s')}, 'S'},
        KeysCase{"UpperM", {ScriptedKey::Plain('M')}, 'M'},
        KeysCase{"OthersIgnored",
                 {ScriptedKey::Plain('x'), ScriptedKey::Plain(Enter), ScriptedKey::Plain(Esc),
                  ScriptedKey::Plain('n'), ScriptedKey::Plain('m')},
                 'M'},
        // An extended key's scan code is judged like a character.
        KeysCase{"RightArrowIsM", {ScriptedKey::Extended(RightArrow)}, 'M'},
        KeysCase{"DeleteIsS", {ScriptedKey::Extended(Delete)}, 'S'},
        KeysCase{"UpArrowIgnored", {ScriptedKey::Extended(UpArrow), ScriptedKey::Plain('s')}, 'S'}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only the name gets shorter, from CGABW to CGAB; the code stays 26.
TEST(MonitorPromptShortNames, SingleColourIsCgab) {
  Outcome outcome = Classify(0, 0x02, true, true, {ScriptedKey::Plain('s')});
  EXPECT_EQ(outcome.Video, "CGAB");
  EXPECT_EQ(outcome.Errorlevel, 26);
}

// The key table is empty, so any read would abort the test. Three rows have the option on but
// another display, the last a CGA with the option off.
TEST(MonitorPromptAsksOnlyForACga, OtherDisplaysAndNoOptionReadNoKey) {
  struct Case {
    uint8_t HasDcc, Active;
    bool Prompt;
    const char* Video;
  };
  for (Case row : {Case{1, 0x08, true, "VGACOLOR"}, Case{0, 0x01, true, "MDAMONO"},
                   Case{1, 0x03, true, "DCC3"}, Case{0, 0x02, false, "CGACOLOR"}}) {
    Outcome outcome = Classify(row.HasDcc, row.Active, row.Prompt, false, {});
    EXPECT_EQ(outcome.Video, row.Video);
    EXPECT_EQ(outcome.Standard, "");
  }
}

}  // namespace
