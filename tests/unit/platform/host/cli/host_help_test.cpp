// --help and zembrix(1) come from the same rows: the text fits a terminal and
// the manual page carries every term, escaped for roff.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/host/cli/host_help.h"

namespace {

TEST(HostHelp, TextLinesFitSeventyNineColumns) {
  std::istringstream text(HelpText());
  for (std::string line; std::getline(text, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

TEST(HostHelp, TextAndManPageCarryEveryEntry) {
  std::string text = HelpText();
  std::string man = ManPage("9.9");
  EXPECT_EQ(man.rfind(".TH ZEMBRIX 1 \"\" \"zembrix 9.9\"", 0), 0u);
  for (const HelpSection& section : HelpSections()) {
    EXPECT_NE(man.find(".SH " + std::string(section.ManName) + "\n"), std::string::npos)
        << section.ManName;
    for (const HelpEntry& entry : section.Entries) {
      EXPECT_NE(text.find("  " + std::string(entry.Term)), std::string::npos) << entry.Term;
      std::string roff;
      for (char c : entry.Term) {
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
      }
      EXPECT_NE(man.find(".B " + roff + "\n"), std::string::npos) << entry.Term;
    }
  }
  // A backslash shows as one, and no line of text can turn into a request.
  EXPECT_NE(man.find("tr \\-d '\\er'"), std::string::npos);
  std::istringstream lines(man);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '.') {
      EXPECT_TRUE(line.rfind(".TH", 0) == 0 || line.rfind(".SH", 0) == 0 ||
                  line.rfind(".PP", 0) == 0 || line.rfind(".TP", 0) == 0 ||
                  line.rfind(".B ", 0) == 0 || line == ".nh" || line == ".ad l")
          << line;
    }
  }
}

// A newcomer's first runs: each of the host program's ways to run ZEMBRIX.
TEST(HostHelp, ExamplesShowAFirstRunAMachineTheMatrixAndTheEmulator) {
  std::string examples;
  for (const HelpSection& section : HelpSections()) {
    if (section.ManName == "EXAMPLES") {
      for (const HelpEntry& entry : section.Entries) {
        EXPECT_EQ(entry.Term.rfind("zembrix", 0), 0u) << entry.Term;
        examples += std::string(entry.Term) + "\n";
      }
    }
  }
  for (const char* shown : {"zembrix --show-env ", "--machine=", "zembrix --matrix", "--com="}) {
    EXPECT_NE(examples.find(shown), std::string::npos) << shown;
  }
  EXPECT_NE(HelpText().find("\nExamples:\n"), std::string::npos);
}

}  // namespace
