// The host program's own options: GNU long options up to ZEMBRIX's first
// argument or "--", each fault one line.
#include <gtest/gtest.h>

#include "platform/host/cli/host_help.h"
#include "platform/host/cli/host_options.h"

namespace {

// One command line and what the parser must make of it. Words are the arguments after the
// program's name; the other fields are compared with those of HostOptions. A row with an Error is
// held to that text alone, so its remaining columns don't count.
struct OptionCase {
  std::vector<std::string> Words;
  std::string Machine;  // empty: none given
  bool ShowEnv;
  bool Matrix;
  std::vector<std::string> Arguments;
  std::string Error;
};

// Only the first "--" ends the options and is dropped: {"--show-env", "--", "--", "-V"} leaves
// {"--", "-V"} for ZEMBRIX. A word such as +E or -V ends them too, but stays as the first
// argument. A host option found after that point is an error unless "--" came first, so it can't
// slip through to ZEMBRIX unnoticed.
TEST(HostOptions, StopAtZembrixsArgumentsOrTheEndMark) {
  const OptionCase cases[] = {
      {{"+E"}, "", false, false, {"+E"}, ""},
      {{"--machine=svga_s3", "+E"}, "svga_s3", false, false, {"+E"}, ""},
      {{"--machine", "a.toml", "VIDEO"}, "a.toml", false, false, {"VIDEO"}, ""},
      {{"--show-env", "--", "VIDEO", "--matrix"}, "", true, false, {"VIDEO", "--matrix"}, ""},
      {{"--matrix", "+E", "+SYS"}, "", false, true, {"+E", "+SYS"}, ""},
      {{"--", "--show-env"}, "", false, false, {"--show-env"}, ""},
      {{"--show-env", "--", "--", "-V"}, "", true, false, {"--", "-V"}, ""},
      {{"-V", "+RC"}, "", false, false, {"-V", "+RC"}, ""},
      {{"--machine="}, "", false, false, {}, "--machine needs a machine's name or a profile file"},
      {{"--machine"}, "", false, false, {}, "--machine needs a machine's name or a profile file"},
      {{"--shw-env", "VIDEO"},
       "",
       false,
       false,
       {},
       "unknown option --shw-env, did you mean --show-env? (zembrix --help lists the options)"},
      {{"VIDEO", "--machine=cga"},
       "",
       false,
       false,
       {},
       "--machine=cga: the host program's options go before ZEMBRIX's arguments (a \"--\" "
       "first gives it to ZEMBRIX)"},
      {{"--version", "+E"}, "", false, false, {}, "--version takes no arguments, not +E"},
      {{"--list-machines", "--", "x"},
       "",
       false,
       false,
       {},
       "--list-machines takes no arguments, not x"},
      {{"--version", "--help", "NP"}, "", false, false, {}, "--help takes no arguments, not NP"},
      {{"--matrix", "--machine=cga"},
       "cga",
       false,
       true,
       {},
       "--matrix runs every built-in machine; it takes no --machine"},
  };
  for (const OptionCase& c : cases) {
    HostOptions options = ParseHostOptions(c.Words);
    std::string words = ::testing::PrintToString(c.Words);
    EXPECT_EQ(options.Error, c.Error) << words;
    // The error was compared above, also where none is expected. After one, the other fields are
    // not looked at.
    if (!c.Error.empty()) {
      continue;
    }
    // value_or makes "not given" and "given empty" look alike, which does no harm here: an empty
    // --machine= is an error and never gets this far.
    EXPECT_EQ(options.Machine.value_or(""), c.Machine) << words;
    EXPECT_EQ(options.ShowEnv, c.ShowEnv) << words;
    EXPECT_EQ(options.Matrix, c.Matrix) << words;
    EXPECT_EQ(options.Arguments, c.Arguments) << words;
  }
}

TEST(HostOptions, InformationFlagsAreTakenAnywhereAmongTheOptions) {
  // --help stands last of four, so none of the flags before it may end the parse.
  HostOptions options =
      ParseHostOptions({"--classify-any-cpu", "--list-machines", "--version", "--help"});
  EXPECT_EQ(options.Error, "");
  EXPECT_TRUE(options.ClassifyAnyCpu);
  EXPECT_TRUE(options.ListMachines);
  EXPECT_TRUE(options.Version);
  EXPECT_TRUE(options.Help);
}

// Every option that the help names is one the parser takes.
TEST(HostOptions, EveryOptionTheHelpNamesIsTaken) {
  for (const HelpSection& section : HelpSections()) {
    if (section.ManName != "OPTIONS") {
      continue;
    }
    for (const HelpEntry& entry : section.Entries) {
      // Cuts a value's name that follows a blank. With no blank, find gives npos and substr keeps
      // the whole term.
      std::string option(entry.Term.substr(0, entry.Term.find(' ')));
      if (option.find('=') != std::string::npos) {
        // The parser needs some value after "=", so x stands in for the one the help describes:
        // --com=FILE would be tried as --com=x.
        option = option.substr(0, option.find('=') + 1) + "x";
      }
      // Other errors are let through, since an option tried alone may lack its value: --com by
      // itself is known, yet gives "--com needs a ZEMBRIX.COM file".
      EXPECT_EQ(ParseHostOptions({option}).Error.find("unknown option"), std::string::npos)
          << option;
    }
  }
}

TEST(HostOptions, ComNamesTheProgramToRunInsteadOfTheCore) {
  HostOptions joined = ParseHostOptions({"--com=build/ZEMBRIX.COM", "--machine=cga", "+E"});
  EXPECT_EQ(joined.Error, "");
  EXPECT_EQ(joined.Com.value_or(""), "build/ZEMBRIX.COM");
  EXPECT_EQ(joined.Machine.value_or(""), "cga");
  EXPECT_EQ(joined.Arguments, std::vector<std::string>{"+E"});
  // The word after a bare --com is its value, not ZEMBRIX's first argument.
  EXPECT_EQ(ParseHostOptions({"--com", "Z.COM", "VIDEO"}).Com.value_or(""), "Z.COM");
  EXPECT_EQ(ParseHostOptions({"--com="}).Error, "--com needs a ZEMBRIX.COM file");
  EXPECT_EQ(ParseHostOptions({"--com"}).Error, "--com needs a ZEMBRIX.COM file");
  EXPECT_EQ(ParseHostOptions({"--matrix", "--com=Z.COM"}).Error,
            "--matrix runs the built-in core; it takes no --com");
}

// A mistyped option gets the options it is close to; "=VALUE" is no part of its name.
TEST(HostOptions, AnUnknownOptionNamesTheCloseOnes) {
  // Each second string is the part of the message between the word and the closing remark, empty
  // where nothing is close. The cases cover a shortened name, a lost letter, a wrong character and
  // wrong case.
  const std::pair<std::string, std::string> cases[] = {
      {"--mach", ", did you mean --machine?"},
      {"--mach=cga", ", did you mean --machine?"},
      {"--matrx", ", did you mean --matrix?"},
      {"--show_env", ", did you mean --show-env?"},
      {"--HELP", ", did you mean --help?"},
      {"--list", ", did you mean --list-machines?"},
      {"--frobnicate", ""},
  };
  for (const auto& [word, close] : cases) {
    // The message quotes the word as typed, so --mach=cga appears with its value although the
    // suggestion is made for the name alone.
    EXPECT_EQ(ParseHostOptions({word}).Error,
              "unknown option " + word + close + " (zembrix --help lists the options)");
  }
}

// What other programs take for help is ZEMBRIX's variable name here, as on
// DOS, with a line that points at --help; after "--" it was meant.
TEST(HostOptions, HelpWordsOfOtherProgramsGetAHint) {
  // The flag says whether a hint is due. The word has to match whole, so -hx gets none, and it has
  // to be the one that ends the options: after VIDEO, -h is an ordinary argument.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"-h"}, true},
      {{"-H"}, true},
      {{"-help"}, true},
      {{"-?"}, true},
      {{"--matrix", "-h"}, true},
      {{"--", "-h"}, false},
      {{"VIDEO", "-h"}, false},
      {{"-hx"}, false},
      {{"/?"}, false},
  };
  for (const auto& [words, hinted] : cases) {
    HostOptions options = ParseHostOptions(words);
    // A hint is no error: the word still goes to ZEMBRIX.
    EXPECT_EQ(options.Error, "");
    EXPECT_EQ(options.Hint.empty(), !hinted) << ::testing::PrintToString(words);
    // back() needs at least one argument; each row ends in a word that the parser must pass on.
    EXPECT_EQ(options.Arguments.back(), words.back());
  }
  EXPECT_EQ(ParseHostOptions({"-h"}).Hint,
            "-h goes to ZEMBRIX, as a variable's name; zembrix --help lists the host program's "
            "options");
}

}  // namespace
