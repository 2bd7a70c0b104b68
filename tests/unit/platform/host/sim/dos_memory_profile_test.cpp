#include "platform/host/sim/dos_memory_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hal/process_services.h"
#include "masterenv/master_env.h"
#include "platform/host/cli/env_out.h"
#include "platform/host/sim/dos_memory.h"

namespace {

using Entries = std::vector<std::string>;

class DosMemoryProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallPc(std::make_unique<SimulatedPc>()); }

  // Applies a [dos] table written as TOML; returns the error text.
  std::string Apply(const std::string& toml) {
    toml::table dos = toml::parse(toml);
    std::string error;
    ApplyDosMemoryProfile(dos, CurrentPc(), error);
    return error;
  }

  EnvDescriptor Found() {
    EnvDescriptor env;
    FindMasterEnv(env);
    return env;
  }

  Entries FoundEntries() {
    EnvDescriptor env = Found();
    return ReadEnvironmentEntries(CurrentPc(), {env.Segment, env.Size});
  }
};

TEST_F(DosMemoryProfileTest, EmptyTableIsDosBoxShell) {
  EXPECT_EQ(Apply(""), "");
  EXPECT_EQ(Found().Size, 1088);
  EXPECT_EQ(FoundEntries(),
            (Entries{"PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"}));
}

TEST_F(DosMemoryProfileTest, ShellVariablesAndSize) {
  EXPECT_EQ(Apply("shell = \"msdos-nested\"\nenvironment = [\"video=cga\", \"PATH=C:\\\\\"]\n"
                  "environment_size = 160"),
            "");
  EXPECT_EQ(Found().Size, 160);
  EXPECT_EQ(FoundEntries(), (Entries{"video=cga", "PATH=C:\\"}));
}

TEST_F(DosMemoryProfileTest, FaultsBreakTheChainOrTheBlock) {
  EXPECT_EQ(Apply("fault = \"signature\""), "");
  EXPECT_EQ(Found().Segment, 0);

  SetUp();
  EXPECT_EQ(Apply("shell = \"msdos\"\nfault = \"no-ending-nul\""), "");
  EnvDescriptor env = Found();
  ASSERT_NE(env.Segment, 0);
  EXPECT_EQ(EnvFree(env), 0);
  EXPECT_FALSE(SetEnvVar(env, "A", "1"));
  EXPECT_EQ(GetEnvVar(env, "PATH").Length(), 6);  // C:\DOS

  SetUp();
  EXPECT_EQ(Apply("environment_size = 0"), "");
  env = Found();
  EXPECT_NE(env.Segment, 0);
  EXPECT_EQ(env.Size, 0);
}

TEST_F(DosMemoryProfileTest, BadKeysAreNamedAndNothingIsLaidOut) {
  const struct {
    const char* Toml;
    const char* Key;
  } cases[] = {
      {"shell = \"freedos\"", "dos.shell:"},
      {"shell = 3", "dos.shell:"},
      {"environment = \"PATH=Z:\\\\\"", "dos.environment:"},
      {"environment = [1]", "dos.environment:"},
      {"environment = [\"\"]", "dos.environment:"},
      {"environment_size = 1000", "dos.environment_size:"},
      {"environment_size = -16", "dos.environment_size:"},
      {"environment_size = 65536", "dos.environment_size:"},
      {"environment_size = \"1088\"", "dos.environment_size:"},
      {"environment = [\"A=0123456789ABCDEF\"]\nenvironment_size = 16", "dos.environment:"},
      {"fault = \"loop\"", "dos.fault:"},
      {"colour = 1", "dos.colour:"},
  };
  for (const auto& c : cases) {
    SetUp();
    std::string error = Apply(c.Toml);
    EXPECT_EQ(error.rfind(c.Key, 0), 0u) << c.Toml << " gave: " << error;
    EXPECT_EQ(Found().Segment, 0) << c.Toml;
  }
}

TEST_F(DosMemoryProfileTest, EnvOutHoldsTheShellsVariablesAtExit) {
  std::string path = ::testing::TempDir() + "zembrix_env_out.txt";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        setenv("ZEMBRIX_ENV_OUT", path.c_str(), 1);
        std::string error;
        ApplyDosMemoryProfile(toml::table{}, CurrentPc(), error);
        if (!OpenShellEnvironmentOut(error)) {
          std::exit(3);
        }
        EnvDescriptor env;
        FindMasterEnv(env);
        SetEnvVar(env, "VIDEO", "VGA");
        SetEnvVar(env, "PATH", "");
        ProcessServices::Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "COMSPEC=Z:\\COMMAND.COM\nBLASTER=A220 I7 D1 H5 T6\nVIDEO=VGA\n");
}

}  // namespace
