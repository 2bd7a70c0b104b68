/*
 * Lays out DOS memory from small [dos] tables and checks what the master environment search then
 * finds in it. SetUp installs a fresh simulated PC, Apply writes the layout into it, and Found and
 * FoundEntries search that same memory for the shell's block. The PC is shared global state, so a
 * test that applies several tables calls SetUp again before each one, or remains of the last
 * layout could be found. The search must pick the shell and not a resident program, bad tables
 * must lay out nothing, and the shell's variables must reach a file at exit.
 */
#include "platform/host/sim/dos_memory_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

  // The result of the search is read from the descriptor alone: Segment 0 means that no shell was
  // found.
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

// With no keys at all the default layout applies. Its block of 1088 bytes is 68 paragraphs of 16,
// and the entries are compared in order.
TEST_F(DosMemoryProfileTest, EmptyTableIsDosBoxShell) {
  EXPECT_EQ(Apply(""), "");
  EXPECT_EQ(Found().Size, 1088);
  EXPECT_EQ(FoundEntries(),
            (Entries{"PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"}));
}

TEST_F(DosMemoryProfileTest, ShellVariablesAndSize) {
  // The backslash is escaped twice, once for C++ and once for TOML, so four of them in the source
  // end up as the single one in PATH=C:\.
  EXPECT_EQ(Apply("shell = \"msdos-nested\"\nenvironment = [\"video=cga\", \"PATH=C:\\\\\"]\n"
                  "environment_size = 160"),
            "");
  EXPECT_EQ(Found().Size, 160);
  EXPECT_EQ(FoundEntries(), (Entries{"video=cga", "PATH=C:\\"}));
}

// Three different outcomes: a broken signature hides the shell, a missing final NUL leaves a block
// that can be read but not extended, and size 0 gives a real segment with no room in it.
TEST_F(DosMemoryProfileTest, FaultsBreakTheChainOrTheBlock) {
  EXPECT_EQ(Apply("fault = \"signature\""), "");
  EXPECT_EQ(Found().Segment, 0);

  SetUp();
  EXPECT_EQ(Apply("shell = \"msdos\"\nfault = \"no-ending-nul\""), "");
  EnvDescriptor env = Found();
  ASSERT_NE(env.Segment, 0);
  EXPECT_EQ(EnvFree(env), 0);
  // The refusal matters as much as the zero above it: without an end mark there is no known place
  // to add an entry. Reading a variable still works.
  EXPECT_FALSE(SetEnvVar(env, "A", "1"));
  EXPECT_EQ(GetEnvVar(env, "PATH").Length(), 6);  // C:\DOS

  SetUp();
  EXPECT_EQ(Apply("environment_size = 0"), "");
  env = Found();
  EXPECT_NE(env.Segment, 0);
  EXPECT_EQ(env.Size, 0);
}

// A copy of the whole simulated memory, so that two of them can show which bytes a write touched.
std::string Memory() {
  std::string bytes(SimulatedPc::MemorySize, '\0');
  CurrentPc().ReadBytes(0, reinterpret_cast<uint8_t*>(bytes.data()), SimulatedPc::MemorySize);
  return bytes;
}

struct ResidentCase {
  const char* Label;
  const char* Toml;
  uint16_t Size;  // of the shell's block that must be found
};

// The first three took a resident for the shell before it had to be its own
// parent; the rest must keep working.
const ResidentCase ResidentCases[] = {
    {"hooks INT 2Eh, 0 in PSP:2Ch, data block after its own",
     "shell = \"msdos\"\nresidents = [{environment = \"none\", data_block = true}]", 256},
    {"hooks INT 2Eh, kept its environment", "shell = \"msdos\"\nresidents = [{}]", 256},
    {"hooks INT 2Eh after a DOS 2.x shell",
     "shell = \"msdos-env-after\"\n[[residents]]\nhooks_int2e = true", 256},
    {"names a block it freed", "shell = \"msdos\"\nresidents = [{environment = \"freed\"}]", 256},
    {"names a block the shell owns now",
     "shell = \"msdos\"\nresidents = [{environment = \"other\", data_block = true}]", 256},
    {"does not hook INT 2Eh",
     "shell = \"msdos\"\nresidents = [{hooks_int2e = false, data_block = true}]", 256},
    {"two, under a second permanent shell",
     "shell = \"msdos-nested\"\nresidents = [{environment = \"none\", data_block = true}, {}]",
     128},
    {"under DOSBox's shell", "residents = [{environment = \"none\", data_block = true}]", 1088},
    {"under DOSBox's nested shell", "shell = \"dosbox-nested\"\nresidents = [{data_block = true}]",
     1088},
};

// Checks the choice of block by its size first, then by its contents, and last by writing to it,
// where a wrong choice would damage another program's memory.
TEST_F(DosMemoryProfileTest, AResidentIsNeverTakenForTheShell) {
  for (const ResidentCase& c : ResidentCases) {
    SetUp();
    ASSERT_EQ(Apply(c.Toml), "") << c.Label;
    EnvDescriptor env = Found();
    EXPECT_EQ(env.Size, c.Size) << c.Label;
    // The size mismatch is already reported, and writing into a wrong block would only add
    // misleading failures.
    if (env.Size != c.Size) {
      continue;
    }
    Entries before = FoundEntries();
    EXPECT_EQ(std::count(before.begin(), before.end(), "RESIDENT=DATA"), 0) << c.Label;
    // Taken before SetEnvVar, since it is what the memory outside the block is compared with
    // afterwards.
    std::string memory = Memory();
    EXPECT_TRUE(SetEnvVar(env, "VIDEO", "VGACOLOR")) << c.Label;
    before.push_back("VIDEO=VGACOLOR");
    EXPECT_EQ(FoundEntries(), before) << c.Label;
    // Nothing changed outside the shell's block.
    std::string after = Memory();
    // The two comparisons below leave out just the bytes from start to start + Size. For a
    // 256-byte block, everything before it and everything from byte 256 on must be unchanged.
    uint32_t start = SimulatedPc::Linear(env.Segment, 0);
    EXPECT_EQ(after.substr(0, start), memory.substr(0, start)) << c.Label;
    EXPECT_EQ(after.substr(start + env.Size), memory.substr(start + env.Size)) << c.Label;
  }
}

TEST_F(DosMemoryProfileTest, BadKeysAreNamedAndNothingIsLaidOut) {
  // The sizes fail for separate reasons: 1000 is no multiple of 16, -16 is negative and 65536 does
  // not fit in 16 bits. The entry A=0123456789ABCDEF has 18 characters, too many for a block of
  // 16, and the error names the environment, not the size.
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
      {"residents = {}", "dos.residents:"},
      {"residents = [1]", "dos.residents:"},
      {"residents = [{environment = \"kept\"}]", "dos.residents[0].environment:"},
      {"residents = [{}, {hooks_int2e = 1}]", "dos.residents[1].hooks_int2e:"},
      {"residents = [{data = true}]", "dos.residents[0].data:"},
  };
  for (const auto& c : cases) {
    SetUp();
    std::string error = Apply(c.Toml);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its wording open.
    EXPECT_EQ(error.rfind(std::string("key ") + c.Key, 0), 0u) << c.Toml << " gave: " << error;
    EXPECT_EQ(Found().Segment, 0) << c.Toml;
  }
}

TEST_F(DosMemoryProfileTest, EnvOutHoldsTheShellsVariablesAtExit) {
  std::string path = ::testing::TempDir() + "zembrix_env_out.txt";
  // A file left by an earlier run could otherwise make the test pass.
  std::remove(path.c_str());
  // The statement runs in a child process, so its environment variable and memory changes never
  // reach this one; the file is all that comes back. The dump is requested before VIDEO is set,
  // yet must show the values as they are at exit.
  EXPECT_EXIT(
      {
        setenv("ZEMBRIX_ENV_OUT", path.c_str(), 1);
        std::string error;
        ApplyDosMemoryProfile(toml::table{}, CurrentPc(), error);
        DumpShellEnvironmentAtExit();
        EnvDescriptor env;
        FindMasterEnv(env);
        SetEnvVar(env, "VIDEO", "VGA");
        SetEnvVar(env, "PATH", "");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // Setting PATH to an empty value removed its entry, and VIDEO was added after the ones that
  // stayed.
  EXPECT_EQ(text.str(), "COMSPEC=Z:\\COMMAND.COM\nBLASTER=A220 I7 D1 H5 T6\nVIDEO=VGA\n");
}

}  // namespace
