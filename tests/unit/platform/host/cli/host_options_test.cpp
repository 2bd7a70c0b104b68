// The host program's own options: GNU long options up to ZEMBRIX's first
// argument or "--", each fault one line.
#include <gtest/gtest.h>

#include "platform/host/cli/host_options.h"

namespace {

struct OptionCase {
  std::vector<std::string> Words;
  std::string Machine;  // empty: none given
  bool ShowEnv;
  bool Matrix;
  std::vector<std::string> Arguments;
  std::string Error;
};

TEST(HostOptions, StopAtZembrixsArgumentsOrTheEndMark) {
  const OptionCase cases[] = {
      {{"+E"}, "", false, false, {"+E"}, ""},
      {{"--machine=svga_s3", "+E"}, "svga_s3", false, false, {"+E"}, ""},
      {{"--machine", "a.toml", "VIDEO"}, "a.toml", false, false, {"VIDEO"}, ""},
      {{"--show-env", "VIDEO", "--matrix"}, "", true, false, {"VIDEO", "--matrix"}, ""},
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
       "unknown option --shw-env (zembrix --help lists the options)"},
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
    if (!c.Error.empty()) {
      continue;
    }
    EXPECT_EQ(options.Machine.value_or(""), c.Machine) << words;
    EXPECT_EQ(options.ShowEnv, c.ShowEnv) << words;
    EXPECT_EQ(options.Matrix, c.Matrix) << words;
    EXPECT_EQ(options.Arguments, c.Arguments) << words;
  }
}

TEST(HostOptions, InformationFlagsAreTakenAnywhereAmongTheOptions) {
  HostOptions options =
      ParseHostOptions({"--classify-any-cpu", "--list-machines", "--version", "--help", "NP"});
  EXPECT_TRUE(options.ClassifyAnyCpu);
  EXPECT_TRUE(options.ListMachines);
  EXPECT_TRUE(options.Version);
  EXPECT_TRUE(options.Help);
  EXPECT_EQ(options.Arguments, std::vector<std::string>{"NP"});
}

TEST(HostOptions, ComNamesTheProgramToRunInsteadOfTheCore) {
  HostOptions joined = ParseHostOptions({"--com=build/ZEMBRIX.COM", "--machine=cga", "+E"});
  EXPECT_EQ(joined.Error, "");
  EXPECT_EQ(joined.Com.value_or(""), "build/ZEMBRIX.COM");
  EXPECT_EQ(joined.Machine.value_or(""), "cga");
  EXPECT_EQ(joined.Arguments, std::vector<std::string>{"+E"});
  EXPECT_EQ(ParseHostOptions({"--com", "Z.COM", "VIDEO"}).Com.value_or(""), "Z.COM");
  EXPECT_EQ(ParseHostOptions({"--com="}).Error, "--com needs a ZEMBRIX.COM file");
  EXPECT_EQ(ParseHostOptions({"--com"}).Error, "--com needs a ZEMBRIX.COM file");
  EXPECT_EQ(ParseHostOptions({"--matrix", "--com=Z.COM"}).Error,
            "--matrix runs the built-in core; it takes no --com");
}

}  // namespace
