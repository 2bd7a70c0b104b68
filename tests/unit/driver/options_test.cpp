/*
 * Drives the option parser and its helper queries with tables of command lines, comparing the
 * results with expected flags, leftover text and numbers. A line is split into words and stored as
 * the shared scripted argument list, which the code under test then reads through the source
 * function passed to it. That list outlives a test, so it has to be set before every call that
 * reads it. The level reader takes its text directly and needs no script.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/text_file.h"
#include "driver/options.h"
#include "support/scripted_arguments.h"

namespace {

// Splits on whitespace, so runs of blanks vanish and an empty line gives no arguments at all, not
// one empty argument.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) {
    arguments.push_back(word);
  }
  return arguments;
}

class ParseOptionsTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, while CrtOut is shared by the whole process; the check
  // keeps a second test from opening it again.
  void SetUp() override {
    if (!CrtOut.IsOpen()) {
      CrtOut.Open();
    }
  }
  // Starts from zeroed options, so a 1 in the result was set by the parse and is not left from an
  // earlier row.
  OptionSet Parse(const std::string& line) {
    ScriptedArguments::Current() = Split(line);
    OptionSet options = {};
    ParseOptions(options, ScriptedArguments::Source);
    return options;
  }
};

std::string Leftover(const OptionSet& options) {
  return std::string(options.CommandText.Data(), options.CommandText.Length());
}

// The flags as a string in field order, so a table row reads at a glance:
// Debug EdebugMode Video Sys Cpu RowCol Errorlevel Short Prompt Ver SV Kbd Env Tenv
std::string Flags(const OptionSet& o) {
  std::string flags;
  // The order here must match the columns of ParseCase::Flags; swapping two fields would shift the
  // meaning of every row.
  for (uint8_t flag :
       {o.DebugReport, o.ErrorlevelDebug, o.VideoWanted, o.SystemWanted, o.CpuWanted,
        o.RowColWanted, o.ErrorlevelMode, o.ShortNames, o.PromptMonitor, o.VersionWanted,
        o.ShortVersionVar, o.KeyboardWanted, o.EnvFreeWanted, o.EnvTotalWanted}) {
    flags += flag != 0 ? '1' : '0';
  }
  return flags;
}

struct ParseCase {
  const char* Line;
  const char* Leftover;
  // D Ed V Sy C RC E S P Ve SV K En T
  const char* Flags;
};

// Rows show how switches interact. "+E" alone keeps video and row/column, giving 1s in columns V,
// RC and E, but "+E +SYS +RC" leaves just Sy and E. In "VIDEO +S +S" one switch is consumed and
// the other stays in the leftover, which also loses its blanks and becomes upper case.
const ParseCase ParseCases[] = {
    {"", "", "00000000000000"},
    {"VIDEO", "VIDEO", "00100100000000"},
    {"VIDEO +SYS", "VIDEO", "00110100000000"},
    {"+e +sys", "", "00010010000000"},
    {"+E", "", "00100110000000"},
    {"+E +SYS +RC", "", "00010010000000"},
    {"+E +SYS +P", "", "00010010000000"},
    {"+E +TENV +ENV", "", "00000010000001"},
    {"+E +CPU +SYS", "", "00011010000000"},
    {"+E +VER +KBD", "", "00000010000100"},
    {"-V +RC", "", "00000100000000"},
    {"X -V +V", "X", "00100100000000"},
    {"X +S -S", "X", "00100100000000"},
    {"X +S", "X", "00100101000000"},
    {"my var", "MYVAR", "00100100000000"},
    {"VIDEO NP", "VIDEONP", "00100100000000"},
    {"VIDEO +S +S", "VIDEO+S", "00100101000000"},
    {"X+E +E", "X+E", "00100110000000"},
    {"EDEBUG", "", "11100110000000"},
    {"EDEBUG/5", "/5", "11100110000000"},
    {"EDEBUG /300", "/300", "11100110000000"},
    {"VIDEO DEBUG", "VIDEO", "10100100000000"},
    {"VIDEO +VER +SV +KBD +ENV +TENV +CPU", "VIDEO", "00101100011111"},
    {"VIDEO +P", "VIDEO", "00100100100000"},
    {"-V +P +SYS", "", "00010000000000"},
    {"DEBUGX", "DEBUGX", "00100100000000"},
};

TEST_F(ParseOptionsTest, CommandLinesGiveFlagsAndLeftover) {
  for (const ParseCase& row : ParseCases) {
    OptionSet options = Parse(row.Line);
    EXPECT_EQ(Leftover(options), row.Leftover) << "line: " << row.Line;
    EXPECT_EQ(Flags(options), row.Flags) << "line: " << row.Line;
  }
}

TEST_F(ParseOptionsTest, TextBeyondEightyCharactersTakesNoPart) {
  // " " + 74 letters + " " puts " +SYS " across the cut at character 80.
  std::string name(74, 'N');
  OptionSet options = Parse(name + " +SYS");
  EXPECT_EQ(options.SystemWanted, 0);
  EXPECT_EQ(Leftover(options), name + "+SYS");  // its trailing blank fell past the cut

  // One letter fewer puts the blank after +SYS at character 80, inside the cut, so the switch is
  // recognised.
  OptionSet fits = Parse(std::string(73, 'N') + " +SYS");
  EXPECT_EQ(fits.SystemWanted, 1);
}

// The whole first word must match, in either case; later words don't matter.
TEST(NoPauseTest, OnlyAFirstArgumentOfNpCounts) {
  struct {
    const char* Line;
    bool NoPause;
  } const cases[] = {{"NP", true},    {"np", true},   {"Np X", true},
                     {"X NP", false}, {"NPX", false}, {"", false}};
  for (const auto& row : cases) {
    ScriptedArguments::Current() = Split(row.Line);
    EXPECT_EQ(NoPauseRequested(ScriptedArguments::Source), row.NoPause) << row.Line;
  }
}

// The slash form counts only as the sole argument.
TEST(HelpRequestTest, NoArgumentsOrSlashQuestionMarkAlone) {
  struct {
    const char* Line;
    bool Help;
  } const cases[] = {{"", true},          {"/?", true},   {"/? VIDEO", false},
                     {"VIDEO /?", false}, {"/??", false}, {"?", false}};
  for (const auto& row : cases) {
    ScriptedArguments::Current() = Split(row.Line);
    EXPECT_EQ(HelpRequested(ScriptedArguments::Source), row.Help) << row.Line;
  }
}

struct LevelCase {
  const char* Text;
  uint16_t Level;
};

// Characters that are not digits are skipped, and the result keeps its low 16 bits: "/-$10" is
// -16, hence 65520. For "/2147483648" the digits before the last give 214748364, or 0x0CCCCCCC,
// hence 0xCCCC.
const LevelCase LevelCases[] = {
    {"/12X3", 123},
    {"/5X", 5},
    {"/X", 0},
    {"/-", 0},
    {"/", 0},
    {"", 0},
    {"/-1", 65535},
    {"/$1F", 31},
    {"7", 7},
    {"/300", 300},
    {"/+12", 12},
    {"/$", 0},
    {"/$G1", 1},
    {"/-$10", 65520},
    {"/$FFFFFFFF", 65535},
    {"/$123456789", 0x5678},  // the ninth hex digit is dropped
    {"/2147483647", 0xFFFF},
    {"/2147483648", 0xCCCC},  // the last digit leaves the range
    {"/$0000000012", 0x12},   // leading zeros are not significant
    {"X/7", 7},               // text before the slash is part of the number
    {"/7/8", 78},
};

TEST(ReadEdebugLevelTest, TextsGiveLevels) {
  for (const LevelCase& row : LevelCases) {
    LineText text;
    text.Assign(TextView::FromZeroEnded(row.Text));
    // No row expects 1234, so a call that left the level untouched would fail even where 0 is
    // expected.
    uint16_t level = 1234;
    ReadEdebugLevel(text, level);
    EXPECT_EQ(level, row.Level) << "text: " << row.Text;
  }
}

}  // namespace
