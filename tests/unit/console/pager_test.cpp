/*
 * Checks PageLine() through the log that a ScriptedConsole keeps of its calls. Lines go to the
 * standard output and the bar to the console, so the helpers can tell from the order of the
 * entries how many lines were out at each stop and which keys were read. The counter belongs to
 * the caller, and PageLine() moves it on by one. StdOutput and CrtOut are globals, which the
 * fixture opens before a test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/pager.h"
#include "console/text_file.h"
#include "support/scripted_console.h"

namespace {

// 8 + 58 + 8 = 74 characters. StopsAfterLines() matches a log entry against the whole string, so a
// change to the pager's bar must be made here too.
const std::string Bar = std::string(8, '\xB0') +
                        "  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  " +
                        std::string(8, '\xB0');
constexpr uint8_t Esc = 27;
// Second half of an extended key: it is read after a 0, so the log shows "0" and then "80".
constexpr uint8_t DownScan = 0x50;

class PagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TextFile* file : {&StdOutput, &CrtOut}) {
      if (!file->IsOpen()) {
        file->Open();
      }
    }
  }
};

// Lines "1", "2", ... through the pager, the counter starting at 1.
void PageNumberedLines(PagerContext& context, int count, bool force = false) {
  int16_t counter = 1;
  for (int i = 1; i <= count; ++i) {
    std::string text = std::to_string(i);
    PageLine(context, TextView(text.data(), static_cast<uint16_t>(text.size())), force, counter);
  }
  EXPECT_EQ(counter, count + 1);
}

// For every bar drawn, how many whole lines the standard Output had then.
std::vector<int> StopsAfterLines(const ScriptedConsole& console) {
  std::vector<int> stops;
  int lines = 0;
  for (const std::string& call : console.Calls()) {
    if (call.rfind("std ", 0) == 0) {
      lines += static_cast<int>(std::count(call.begin(), call.end(), '\n'));
    } else if (call == "crt " + Bar) {
      stops.push_back(lines);
    }
  }
  return stops;
}

std::vector<std::string> Reads(const ScriptedConsole& console) {
  std::vector<std::string> reads;
  for (const std::string& call : console.Calls()) {
    if (call.rfind("read ", 0) == 0) {
      reads.push_back(call.substr(5));
    }
  }
  return reads;
}

std::string NumberedText(int count, const std::vector<int>& formFeedsBefore = {}) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    for (int before : formFeedsBefore) {
      text += before == i ? "\f" : "";
    }
    text += std::to_string(i) + "\r\n";
  }
  return text;
}

TEST_F(PagerTest, ForcedStopDrawsTheBarWhiteThenGreyReadsOneKeyAndTakesTheBarOff) {
  ScriptedConsole console({ScriptedKey::Plain('x')});
  console.SetCursorRow(24);
  PagerContext context = {0, 0};
  int16_t counter = 24;
  PageLine(context, "after the stop", true, counter);

  // The order matters: the colour is back to 7 before the wait for the key, and the bar is gone
  // before the line is written. 'x' is 120, and row 24 is the cursor row set above.
  std::vector<std::string> expected = {"color 15",  "background 0", "crt " + Bar,
                                       "color 7",   "background 0", "read 120",
                                       "move 1,24", "delete 24",    "std after the stop\r\n"};
  EXPECT_EQ(console.Calls(), expected);
  EXPECT_EQ(context.LastKey, 'x');
  EXPECT_EQ(counter, 25);
  EXPECT_EQ(console.CrtText().size(), 74u);
}

// 'q' arrives after two lines, so the third is held back. The first read takes that 'q', which
// just halts the flow, and a second key, 'w', is needed to let the lines go on.
TEST_F(PagerTest, KeyPressedWhileLinesFlowStopsTheNextLineAndIsUsedByTheFirstRead) {
  ScriptedConsole console({ScriptedKey::Plain('q').PressedAfter(2), ScriptedKey::Plain('w')});
  PagerContext context = {0, 0};
  PageNumberedLines(context, 5);

  EXPECT_EQ(StopsAfterLines(console), std::vector<int>{2});
  EXPECT_EQ(Reads(console), (std::vector<std::string>{"113", "119"}));
  EXPECT_EQ(context.LastKey, 'w');
  EXPECT_EQ(console.StandardText(), NumberedText(5));
}

TEST_F(PagerTest, ArrowAtAStopLetsExactlyOneLineOutThenAnyOtherKeyLetsThemFlow) {
  ScriptedConsole console({ScriptedKey::Plain(' ').PressedAfter(1), ScriptedKey::Extended(DownScan),
                           ScriptedKey::Plain(' ')});
  PagerContext context = {0, 0};
  PageNumberedLines(context, 6);

  EXPECT_EQ(StopsAfterLines(console), (std::vector<int>{1, 2}));
  EXPECT_EQ(Reads(console), (std::vector<std::string>{"32", "0", "80", "32"}));
  EXPECT_EQ(console.StandardText(), NumberedText(6));
}

// Unlike a stop caused by a key, a forced one takes the waiting key as its answer, so there is one
// read, 107 for 'k'.
TEST_F(PagerTest, ForcedStopWithAKeyAlreadyWaitingEndsAtOnce) {
  ScriptedConsole console({ScriptedKey::Plain('k').PressedAfter(0)});
  PagerContext context = {0, 0};
  int16_t counter = 48;
  PageLine(context, "line", true, counter);
  EXPECT_EQ(Reads(console), std::vector<std::string>{"107"});
}

struct EscCase {
  const char* Name;
  std::vector<ScriptedKey> Keys;
  bool Force;
  bool Ends;
};

class PagerEscTest : public PagerTest, public ::testing::WithParamInterface<EscCase> {};

// An Esc that merely halts the flow is the first of two reads and counts as a pause; the program
// ends when the last read of the stop is Esc.
TEST_P(PagerEscTest, OnlyEscReadLastAtAStopEndsTheProgramWithZero) {
  const EscCase& c = GetParam();
  // The console is built inside the lambda, so in an ending case it lives in the child process
  // that EXPECT_EXIT starts, and the exit leaves the test program running.
  auto page = [&] {
    ScriptedConsole console(c.Keys);
    PagerContext context = {0, 0};
    int16_t counter = c.Force ? 24 : 1;
    PageLine(context, "line", c.Force, counter);
    return console.StandardText();
  };
  if (c.Ends) {
    EXPECT_EXIT(page(), ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EQ(page(), "line\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PagerEscTest,
    ::testing::Values(EscCase{"EscAtForcedStop", {ScriptedKey::Plain(Esc)}, true, true},
                      EscCase{"EscAsSecondRead",
                              {ScriptedKey::Plain('a').PressedAfter(0), ScriptedKey::Plain(Esc)},
                              false,
                              true},
                      EscCase{"EscAsFirstReadOnly",
                              {ScriptedKey::Plain(Esc).PressedAfter(0), ScriptedKey::Plain('a')},
                              false,
                              false},
                      EscCase{"EscPressedDuringFlowThenEsc",
                              {ScriptedKey::Plain(Esc).PressedAfter(0), ScriptedKey::Plain(Esc)},
                              false,
                              true}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return info.param.Name; });

// Force is set and a key is waiting, yet neither causes a stop: the key is still unread at the end
// and no bar was drawn.
TEST_F(PagerTest, NoPauseNeverStopsAndPutsFormFeedsBeforeEvery55thLine) {
  ScriptedConsole console({ScriptedKey::Plain('k').PressedAfter(0)});
  console.AllowKeysLeft();
  PagerContext context = {1, 0};
  PageNumberedLines(context, 170, true);

  EXPECT_EQ(console.StandardText(), NumberedText(170, {55, 110, 165}));
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(console.CrtText(), "");
}

TEST_F(PagerTest, WithoutNoPauseNoFormFeedIsWritten) {
  ScriptedConsole console;
  PagerContext context = {0, 0};
  PageNumberedLines(context, 120);
  EXPECT_EQ(console.StandardText(), NumberedText(120));
}

TEST_F(PagerTest, LinesAreCutAt80Characters) {
  ScriptedConsole console;
  PagerContext context = {1, 0};
  int16_t counter = 1;
  for (size_t length : {79u, 80u, 81u, 255u}) {
    std::string text(length, 'x');
    // The last character shows the cut: 'y' survives at 79 and 80 and is lost at 81 and 255, where
    // 80 times 'x' remain.
    text.back() = 'y';
    PageLine(context, TextView(text.data(), static_cast<uint16_t>(length)), false, counter);
  }
  std::string expected = std::string(78, 'x') + "y\r\n" + std::string(79, 'x') + "y\r\n" +
                         std::string(80, 'x') + "\r\n" + std::string(80, 'x') + "\r\n";
  EXPECT_EQ(console.StandardText(), expected);
  EXPECT_EQ(counter, 5);
}

}  // namespace
