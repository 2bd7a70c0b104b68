/*
 * Tests the help document first as text and then as screen output. HelpText() drains a HelpReader
 * into strings, and the HelpText tests hold those against the source rows, quoted lines, section
 * lengths and chart columns. The ShowHelpTest cases run ShowHelp() on a ScriptedConsole and
 * compare its output and stops with the same strings, so they judge the paging and leave the
 * wording to the first group. StdOutput, CrtOut and HelpLineCount are globals that outlive a
 * single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/help_lines.h"
#include "console/help_screen.h"
#include "console/help_text.h"
#include "console/text_file.h"
#include "support/scripted_console.h"

// Has to be declared outside the unnamed namespace: inside it the name would mean a separate
// variable of this file instead of the one ShowHelp() leaves its count in.
extern int16_t HelpLineCount;

namespace {

// The reader holds the position, so one reader must serve the whole loop. The strings are copies
// and stay valid after it is gone.
std::vector<std::string> HelpText() {
  std::vector<std::string> lines;
  HelpReader reader;
  for (uint16_t i = 0; i < HelpLineTotal; ++i) {
    TextView line = NextHelpLine(reader);
    lines.emplace_back(line.Data, line.Length);
  }
  return lines;
}

// For blank or empty text find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
// text is erased. "ab  " has its last character at 1 and is cut from 2.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Compares without trailing blanks, while leading blanks must match. A missing line is reported
// but doesn't stop the test: the caller gets lines.size(), which is no valid index.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& wanted, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (Trimmed(lines[i]) == wanted) {
      return i;
    }
  }
  ADD_FAILURE() << "no line \"" << wanted << "\" from line " << from + 1;
  return lines.size();
}

// The packed image expands to the rows it was packed from, each filled to its width.
TEST(HelpText, ExpandsToTheRowsExactly) {
  std::vector<std::string> lines = HelpText();
  // Fatal because the loop uses its index on HelpLines too; a surplus line would read past the
  // array.
  ASSERT_EQ(lines.size(), std::size(HelpSource::HelpLines));
  for (size_t i = 0; i < lines.size(); ++i) {
    const HelpSource::HelpRow& row = HelpSource::HelpLines[i];
    std::string wanted(row.Text.Data, row.Text.Length);
    // Fills but never cuts: with FillTo 65 a text of 60 gets 5 blanks, and one longer than 65
    // keeps its length.
    wanted.resize(std::max<size_t>(wanted.size(), row.FillTo), ' ');
    EXPECT_EQ(lines[i], wanted) << "line " << i + 1;
  }
}

TEST(HelpText, EveryLineFitsTheScreenAndHoldsNoControlCharacter) {
  for (const std::string& line : HelpText()) {
    EXPECT_LE(line.size(), 80u) << line;
    for (char c : line) {
      // Where char is signed, a byte such as 0xB0 would be negative and fail the comparison; the
      // cast makes it 176.
      EXPECT_GE(static_cast<unsigned char>(c), ' ') << line;
    }
  }
}

// The texts the help quotes, in the order it shows them.
TEST(HelpText, QuotedLinesStandVerbatimAndInOrder) {
  const std::vector<std::string> quoted = {
      "                     ZEMBRIX  Ver. 1.8",
      "This program can either create and assign a string to DOS",
      "detection, you must include the parameter, \"+E\".",
      "A DOS variable can later be checked (or deleted) when using",
      "following in a batch file:",
      "IF %VIDEO% == CGACOLOR ECHO THIS SYSTEM IS USING CGA GRAPHICS",
      "If, instead, you chose to use an errorlevel, you could have the",
      "IF ERRORLEVEL 3 ECHO THIS SYSTEM IS USING CGA GRAPHICS",
      "Of course you will probably want to do more than echo a message.",
      "NOTE:  There are some special restrictions when using the",
      "errorlevel option, so please be sure to read ZEMBRIxx.DOC",
      "about this.",
      "Format:  (Using DOS variables)",
      "The different values that can be given to the DOS variables",
      "or to DOS's errorlevel are as follows:",
      "  Video-adapter variable   | ERRORLEVEL",
      "   normal    |   with +S   |",
      "------------- ------------   ----------",
      "NOTE: This will also consider the PS/2 DCC function if applicable.",
      "    Row&Col Variables      | ERRORLEVEL",
      "--------------------------   ----------",
      "NOTE: Errorlevels for the following cannot be tested",
      "simultaneously with errorlevels from video-adapter detection",
      "and row/col detection.  Refer to ZEMBRIxx.DOC for solutions.",
      "     System Variable       | ERRORLEVEL",
      "     CPU Variable          | ERRORLEVEL",
      "   DOS-Version Variable     | ERRORLEVEL",
      "  Keyboard Type Variable    | ERRORLEVEL",
      "           Free",
      "Environment-Space Variable | ERRORLEVEL",
      "          Total",
      "Environment-Space Variable | ERRORLEVEL",
      "DISCLAIMER:  I make no guarantees, nor am I liable for any",
      "             damage to or loss of software or hardware.",
  };
  std::vector<std::string> lines = HelpText();
  size_t at = 0;
  for (const std::string& wanted : quoted) {
    // Continuing one past the match enforces the order and makes repeats count: "Environment-Space
    // Variable | ERRORLEVEL" stands twice in the list and needs two lines of the help.
    at = IndexOf(lines, wanted, at) + 1;
  }
  EXPECT_EQ(Trimmed(lines[1]), quoted[0]);
  EXPECT_EQ(Trimmed(lines.back()), quoted.back());
}

// The document is walked by position: seven opening lines, nine of introduction filled to 65, then
// the formats filled to 66 and the options filled to 65. Lines compared with "" must be truly
// empty, not blanks.
TEST(HelpText, SectionsHaveTheirLengthsAndFills) {
  std::vector<std::string> lines = HelpText();
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[i], i == 1 ? "                     ZEMBRIX  Ver. 1.8" : "") << i;
  }
  size_t intro = IndexOf(lines, "This program can either create and assign a string to DOS");
  EXPECT_EQ(intro, 7u);
  EXPECT_EQ(Trimmed(lines[intro + 8]), "detection, you must include the parameter, \"+E\".");
  for (size_t i = intro; i < intro + 9; ++i) {
    EXPECT_EQ(lines[i].size(), 65u) << lines[i];
  }

  const std::vector<std::string> formats = {
      "Format:  (Using DOS variables)",
      "",
      "         ZEMBRIX [Variable name] [-V] [-RC] [+RC] [+S] [+P] [+SYS]",
      "                 [+CPU] [+VER] [+SV] [+KBD] [+ENV] [+TENV] [DEBUG]",
      "",
      "",
      "Format:  (Using errorlevels)",
      "",
      "         ZEMBRIX [+E] [-V] [-RC] [+RC] [+P] [DEBUG]",
      "",
      "     OR  ZEMBRIX [+E] [+SYS] [+CPU] [DEBUG]",
      "",
      "     OR  ZEMBRIX [+E] [+VER] [DEBUG]",
      "",
      "     OR  ZEMBRIX [+E] [+ENV] [DEBUG]",
      "",
      "     OR  ZEMBRIX [+E] [+KBD] [DEBUG]",
      "",
      "     OR  ZEMBRIX [+E] [+TENV] [DEBUG]",
      "",
      "",
      "Format:  (For printout of this document)",
      "",
      "         ZEMBRIX NP > PRN",
      "         (Prints with no pause)",
  };
  size_t block = IndexOf(lines, formats[0]);
  // If the heading was not found, block equals lines.size(), and this stops the test before the
  // next loops index past the end.
  ASSERT_LE(block + formats.size() + 3, lines.size());
  for (size_t i = 0; i < formats.size(); ++i) {
    // The subtraction is unsigned, so a format longer than 66 would ask for a huge number of
    // blanks. A row of exactly 66 gets none.
    EXPECT_EQ(lines[block + i], formats[i] + std::string(66 - formats[i].size(), ' '));
  }

  // Three empty lines, the 63 lines of options, four empty lines.
  size_t options = block + formats.size() + 3;
  for (size_t i = block + formats.size(); i < options; ++i) {
    EXPECT_EQ(lines[i], "");
  }
  EXPECT_EQ(lines[options].substr(0, 17), "  Variable name :");
  // Index 62 is the last of the 63 option lines; the four empty ones are 63 to 66, which puts the
  // chart's introduction at 67.
  EXPECT_EQ(Trimmed(lines[options + 62]), "         total number of bytes.");
  for (size_t i = options; i < options + 63; ++i) {
    EXPECT_EQ(lines[i].size(), 65u) << lines[i];
  }
  for (size_t i = options + 63; i < options + 67; ++i) {
    EXPECT_EQ(lines[i], "");
  }
  EXPECT_EQ(Trimmed(lines[options + 67]),
            "The different values that can be given to the DOS variables");
}

TEST(HelpText, OptionLabelsEndInAColumnOfColons) {
  std::vector<std::string> lines = HelpText();
  for (const char* label :
       {"  Variable name :", "   -V :", "  -RC :", "  +RC :", "   +E :", "   +S :", "   +P :",
        " +SYS :", " +CPU :", " +VER :", "  +SV :", " +KBD :", " +ENV :", "+TENV :"}) {
    std::string prefix = label;
    size_t found = 0;
    for (const std::string& line : lines) {
      // Counts lines that begin with the label, its leading blanks included. Exactly one is
      // allowed, so an option explained twice fails like one left out.
      found += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    EXPECT_EQ(found, 1u) << label;
  }
}

// Normal value from column 1, +S value from 18, errorlevel ending at 35,
// description from 42.
TEST(HelpText, VideoChartRowsKeepTheirColumns) {
  struct Row {
    const char* Normal;
    const char* Short;
    const char* Level;
    const char* Description;
  };
  const Row rows[] = {
      {"NODISPLAY", "NONE", "1", "For No display"},
      {"MDAMONO", "MDA", "2", "For MDA with 5151 monochrome display"},
      {"CGACOLOR", "CGA", "3", "For CGA with 5153/4 color display"},
      {"CGABW", "CGAB", "26", "For CGA with single-color display"},
      {"DCC3", "3", "4", "For reserved"},
      {"EGACOLOR", "EGAC", "5", "For EGA with 5153/4 color"},
      {"EGAMONO", "EGAM", "6", "For EGA with 5151 monochrome"},
      {"PGCCOLOR", "PGCC", "7", "For PGC with 5175 color"},
      {"VGAMONO", "VGAM", "8", "For VGA with analog monochrome"},
      {"VGACOLOR", "VGAC", "9", "For VGA with analog color"},
      {"DCC9-DCC10", "9-10", "10", "For reserved"},
      {"MCGAMONO", "MCGM", "11", "For MCGA with analog monochrome"},
      {"MCGACOLOR", "MCGC", "12", "For MCGA with analog color"},
      {"NA", "NA", "13", "For reserved"},
      {"5151-5272", "5151", "14", "For 5151 or 5272 with 3270 terminal"},
      {"3295", "3295", "15", "For 3295 with 3270 terminal"},
      {"5279", "5279", "16", "For 3270 PC G"},
      {"5379-C01", "379C", "17", "For 3270 PC GX"},
      {"5379-M01", "379M", "18", "For 3270 PC GX"},
      {"LCD", "LCD", "19", "For laptop with plain vanilla LCD"},
      {"CGA-LCD", "CGAL", "20", "For laptop with CGA capabilty"},
      {"MONO-LCD", "MONL", "21", "For laptop with monochrome capability"},
      {"HGCMONO", "HGCM", "22", "For Hercules plain vanilla"},
      {"HGCPLUS", "HGCP", "23", "For Hercules Plus"},
      {"HERCINCOLOR", "HGCC", "24", "For Hercules InColor"},
      {"UNKNOWN", "UNKN", "25", "For unknown"},
  };
  std::vector<std::string> lines = HelpText();
  size_t at = IndexOf(lines, "------------- ------------   ----------") + 1;
  for (const Row& row : rows) {
    std::string normal = std::string("\"") + row.Normal + "\"";
    std::string shortName = std::string("\"") + row.Short + "\"";
    // The quotes count towards the widths. For CGABW, 7 characters take 10 blanks to reach 17, the
    // quoted "CGAB" ends at 23, 10 blanks and "26" end at 35, and 6 more blanks lead to the
    // description.
    std::string expected = normal + std::string(17 - normal.size(), ' ') + shortName;
    expected += std::string(35 - expected.size() - std::string(row.Level).size(), ' ') + row.Level;
    expected += std::string(41 - expected.size(), ' ') + row.Description;
    // rfind with position 0 tests for the start of the line. The search never goes back, so a
    // chart row out of order runs to the end and fails below.
    while (at < lines.size() && lines[at].rfind(normal, 0) != 0) {
      ++at;  // description lines of the row before
    }
    ASSERT_LT(at, lines.size()) << row.Normal;
    EXPECT_EQ(lines[at], expected);
  }
}

class ShowHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TextFile* file : {&StdOutput, &CrtOut}) {
      // The files may still be open from an earlier test in the same process, so just a closed one
      // is opened.
      if (!file->IsOpen()) {
        file->Open();
      }
    }
  }
};

TEST_F(ShowHelpTest, PausesBeforeEvery24thLineAndEndsWithAFormFeed) {
  std::vector<std::string> lines = HelpText();
  std::vector<ScriptedKey> keys(lines.size() / 24, ScriptedKey::Plain(' '));
  ScriptedConsole console(keys);
  ShowHelp(false);

  std::vector<int> stops;
  int written = 0;
  for (const std::string& call : console.Calls()) {
    if (call.rfind("std ", 0) == 0) {
      written += static_cast<int>(std::count(call.begin(), call.end(), '\n'));
    }
    if (call.rfind("read ", 0) == 0) {
      stops.push_back(written);
    }
  }
  std::vector<int> expected;
  for (int counter = 24; counter <= static_cast<int>(lines.size()); counter += 24) {
    // The stop comes before the line is written: at counter 24 there are 23 lines out, at 48 there
    // are 47.
    expected.push_back(counter - 1);
  }
  EXPECT_EQ(stops, expected);

  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  EXPECT_EQ(console.StandardText(), text + "\f");
  // The counter gives the number of the next line, so it ends one past the last.
  EXPECT_EQ(HelpLineCount, static_cast<int16_t>(lines.size() + 1));
}

TEST_F(ShowHelpTest, NoPausePrintsPagesOf54Then55LinesWithoutAnyKey) {
  std::vector<std::string> lines = HelpText();
  ScriptedConsole console;
  ShowHelp(true);

  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    int counter = static_cast<int>(i + 1);
    text += (counter % 55 == 0 ? "\f" : "") + lines[i] + "\r\n";
  }
  EXPECT_EQ(console.StandardText(), text + "\f");
  EXPECT_EQ(console.CrtText(), "");
}

}  // namespace
