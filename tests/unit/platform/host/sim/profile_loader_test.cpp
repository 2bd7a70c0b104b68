// Machine profiles: every built-in one loads, and every fault gives one
// message that names the source, the key and what it should hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/host/sim/builtin_profiles.h"
#include "platform/host/sim/profile_loader.h"

namespace {

// Holds just the two keys that [system] cannot do without, so a test that adds to it has no other
// fault to trip over.
constexpr const char* MinimalSystem = "[system]\nmodel = 0xFC\ncpu = \"80286\"\n";

// The list must not be empty, or the loop would pass without loading anything. A profile that
// loads must also leave the error text empty.
TEST(BuiltinProfiles, EveryOneLoads) {
  ASSERT_FALSE(BuiltinProfiles().empty());
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    std::string error;
    EXPECT_NE(LoadMachine(profile.Name, error), nullptr) << profile.Name;
    EXPECT_EQ(error, "") << profile.Name;
  }
}

TEST(BuiltinProfiles, TheDefaultIsAmongThem) {
  std::string error;
  EXPECT_NE(LoadMachine(DefaultMachineName, error), nullptr) << error;
}

// One faulty profile and the complete message it must give. The source name is left out here
// because ProfileFaults puts it in front.
struct FaultCase {
  std::string Profile;
  std::string Message;  // after "machines/x.toml: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. It makes a failing row show its message in place of a dump of the object's bytes.
void PrintTo(const FaultCase& row, std::ostream* out) {
  *out << row.Message;
}

class ProfileFaults : public ::testing::TestWithParam<FaultCase> {};

// The whole text is compared, not a part of it, so a second message or a changed list of allowed
// values fails the row. No machine may be returned along with the error.
TEST_P(ProfileFaults, GiveOneMessage) {
  std::string error;
  EXPECT_EQ(LoadMachineText(GetParam().Profile, "machines/x.toml", error), nullptr);
  EXPECT_EQ(error, "machines/x.toml: " + GetParam().Message);
}

// The [video] table is left open at the end, so the text passed in can go on with a further table
// such as [hostile] or [dos]. An empty text gives a table without an adapter.
std::string WithVideo(const std::string& video) {
  return std::string(MinimalSystem) + "[video]\n" + video;
}

// The counterpart of WithVideo: the video part is valid, so the fault has to come from the
// [system] keys passed in.
std::string CgaOn(const std::string& system) {
  return "[system]\n" + system + "[video]\nadapter = \"cga\"\n";
}

// Apart from the first row, these profiles lack [system] as well, yet the message is about the key
// that is there. So a wrong or unknown key has to be reported ahead of a missing table. The
// version "3.300" fails because its minor part is above 255.
const FaultCase Faults[] = {
    {"[video]\nadapter = \"cga\"\n",
     "key system: missing; expected a table with the model byte and the processor"},
    {"sytem = 1\n",
     "key sytem: unknown; expected one of description, dos_version, system, video, hostile or dos"},
    {"video = 3\n", "key video: expected a table"},
    {"dos_version = \"5\"\n",
     "key dos_version: expected \"major.minor\" as the program reports it, each from 0 to 255, "
     "e.g. \"3.30\""},
    {"dos_version = \"3.300\"\n",
     "key dos_version: expected \"major.minor\" as the program reports it, each from 0 to 255, "
     "e.g. \"3.30\""},
};

// Most numbers sit just outside their range or have the wrong form: 256 is one too many for a
// byte, "FC" is a string and not an integer, and a config_table needs exactly two values.
const FaultCase SystemFaults[] = {
    {CgaOn("model = 256\ncpu = \"8086\"\n"), "key system.model: expected an integer from 0 to 255"},
    {CgaOn("model = \"FC\"\ncpu = \"8086\"\n"),
     "key system.model: expected an integer from 0 to 255"},
    {CgaOn("cpu = \"8086\"\n"), "key system.model: missing; expected an integer from 0 to 255"},
    {CgaOn("model = 0xFC\n"),
     "key system.cpu: missing; expected one of 8086, 80186, 80286 or 80386"},
    {CgaOn("model = 0xFC\ncpu = \"80486\"\n"),
     "key system.cpu: expected one of 8086, 80186, 80286 or 80386"},
    {CgaOn("model = 0xFC\ncpu = \"8086\"\nconfig_table = [0xFC]\n"),
     "key system.config_table: expected an array of 2 integers, each from 0 to 255"},
    {CgaOn("model = 0xFC\ncpu = \"8086\"\nconfig_table = [0xFC, -1]\n"),
     "key system.config_table: expected an array of 2 integers, each from 0 to 255"},
    {CgaOn("model = 0xFC\ncpu = \"8086\"\nmemory_kb = 1024\n"),
     "key system.memory_kb: expected an integer from 64 to 640"},
    // A misspelt key is reported, not the key it hides.
    {CgaOn("modle = 0xFC\ncpu = \"8086\"\n"),
     "key system.modle: unknown; expected one of model, config_table, cpu, keyboard or "
     "memory_kb"},
};

// Beyond single values, these rows test keys that depend on each other. Adapters clash by what
// they claim: an EGA on a mono monitor takes 3B4h and collides with an MDA. Beside a colour VGA
// that same EGA collides over memory at A0000h instead. A retrace length of 29 is refused since it
// exceeds the period of 28.
const FaultCase VideoFaults[] = {
    {WithVideo("adapter = \"xga\"\n"),
     "key video.adapter: expected one of mda, cga, ega, vga, mcga, pgc, hercules, hercules_plus "
     "or hercules_incolor"},
    {WithVideo(""),
     "key video.adapter: missing; expected one of mda, cga, ega, vga, mcga, pgc, hercules, "
     "hercules_plus or hercules_incolor"},
    {WithVideo("adaptor = \"cga\"\n"),
     "key video.adaptor: unknown; expected one of adapter, monitor, second_adapter, "
     "second_monitor, mode, columns, rows_byte, ega_info, dcc, display_3270, "
     "convertible_display, retrace_period, retrace_length or status_id"},
    {WithVideo("adapter = \"mda\"\nmonitor = \"mono\"\n"),
     "key video.monitor: expected only with an ega, vga or mcga adapter"},
    {WithVideo("adapter = \"ega\"\nmonitor = \"grey\"\n"),
     "key video.monitor: expected one of color or mono"},
    {WithVideo("adapter = \"vga\"\nsecond_monitor = \"mono\"\n"),
     "key video.second_monitor: expected only together with second_adapter"},
    {WithVideo("adapter = \"ega\"\ndcc = [8, 0]\n"),
     "key video.dcc: expected only with a vga or mcga adapter, whose BIOS answers it"},
    {WithVideo("adapter = \"cga\"\nstatus_id = 1\n"),
     "key video.status_id: expected only with a hercules, hercules_plus or hercules_incolor "
     "adapter"},
    {WithVideo("adapter = \"hercules\"\nstatus_id = 8\n"),
     "key video.status_id: expected an integer from 0 to 7"},
    {WithVideo("adapter = \"hercules\"\nretrace_period = 28\n"),
     "key video.retrace_length: missing; retrace_period and retrace_length come together"},
    {WithVideo("adapter = \"hercules\"\nretrace_period = 28\nretrace_length = 29\n"),
     "key video.retrace_length: expected at most retrace_period"},
    {WithVideo("adapter = \"cga\"\nconvertible_display = 0x10000\n"),
     "key video.convertible_display: expected an integer from 0 to 65535"},
    // Two adapters that real cards could not share.
    {WithVideo("adapter = \"mda\"\nsecond_adapter = \"hercules\"\n"),
     "key video.second_adapter: hercules and mda both claim port 3B4h"},
    {WithVideo("adapter = \"cga\"\nsecond_adapter = \"pgc\"\n"),
     "key video.second_adapter: pgc and cga both claim port 3D4h"},
    {WithVideo("adapter = \"mda\"\nsecond_adapter = \"ega\"\nsecond_monitor = \"mono\"\n"),
     "key video.second_adapter: ega and mda both claim port 3B4h"},
    {WithVideo("adapter = \"vga\"\nsecond_adapter = \"ega\"\nsecond_monitor = \"mono\"\n"),
     "key video.second_adapter: ega and vga both claim memory at A0000h"},
};

// The [video] part is complete, so only the [hostile] key can fail. An integer 1 is not taken for
// true.
const FaultCase HostileFaults[] = {
    {WithVideo("adapter = \"cga\"\n[hostile]\nstatus_3ba = 300\n"),
     "key hostile.status_3ba: expected an integer from 0 to 255"},
    {WithVideo("adapter = \"cga\"\n[hostile]\ngarbage_registers = 1\n"),
     "key hostile.garbage_registers: expected true or false"},
};

// Each table gets its own prefix, so a failing test's name tells the table and, by its number, the
// row counted from 0.
INSTANTIATE_TEST_SUITE_P(TopLevel, ProfileFaults, ::testing::ValuesIn(Faults));
INSTANTIATE_TEST_SUITE_P(System, ProfileFaults, ::testing::ValuesIn(SystemFaults));
INSTANTIATE_TEST_SUITE_P(Video, ProfileFaults, ::testing::ValuesIn(VideoFaults));
INSTANTIATE_TEST_SUITE_P(Hostile, ProfileFaults, ::testing::ValuesIn(HostileFaults));

TEST(ProfileText, SyntaxErrorNamesTheLine) {
  std::string error;
  EXPECT_EQ(LoadMachineText("[system]\nmodel = = 1\n", "machines/x.toml", error), nullptr);
  EXPECT_EQ(error.rfind("machines/x.toml: line 2, column ", 0), 0u) << error;
}

// A fault inside [dos] must come out with both the source name and the table's name in front of
// the key. Only that beginning is checked; the rest of the message is free to change.
TEST(ProfileText, DosTableFaultsNameTheirKey) {
  std::string error;
  std::string profile = WithVideo("adapter = \"cga\"\n[dos]\nshel = \"msdos\"\n");
  EXPECT_EQ(LoadMachineText(profile, "machines/x.toml", error), nullptr);
  EXPECT_EQ(error.rfind("machines/x.toml: key dos.shel: ", 0), 0u) << error;
}

TEST(LoadMachine, ReadsAProfileFile) {
  std::string path = ::testing::TempDir() + "zembrix_profile_test.toml";
  {
    // The inner block closes the stream before the profile is loaded; without it the text could
    // still sit in the stream's buffer and the loader would read an empty file.
    std::ofstream file(path);
    file << WithVideo("adapter = \"hercules\"\n");
  }
  std::string error;
  EXPECT_NE(LoadMachine(path, error), nullptr) << error;
  std::remove(path.c_str());
  // The same path is tried again after the file is gone, which shows that the first result came
  // from the file. The message ends with the system's own text for a missing file.
  EXPECT_EQ(LoadMachine(path, error), nullptr);
  EXPECT_EQ(error, path + ": cannot be read: No such file or directory");
}

// Letter case is ignored, and a name may leave out "dosbox-" but no other prefix: svga_s3 is found
// while ps2-m50 is not. An empty name and the bare prefix must find nothing, and not the first
// profile that begins that way.
TEST(LoadMachine, NamesMatchInAnyCaseAndAsDosBoxNamesThem) {
  struct Case {
    const char* Given;
    const char* Found;  // null: none
  };
  for (const Case& c : {Case{"ibm-ps2-m50", "ibm-ps2-m50"}, Case{"IBM-PS2-M50", "ibm-ps2-m50"},
                        Case{"svga_s3", "dosbox-svga_s3"}, Case{"SVGA_S3", "dosbox-svga_s3"},
                        Case{"Dosbox-CGA", "dosbox-cga"}, Case{"ps2-m50", nullptr},
                        Case{"dosbox-", nullptr}, Case{"", nullptr}}) {
    const BuiltinProfile* found = FindBuiltinProfile(c.Given);
    // Both sides turn null into the text "(none)", since building a std::string from a null
    // pointer is undefined and comparing pointers would not compare names.
    EXPECT_EQ(found != nullptr ? std::string(found->Name) : "(none)",
              c.Found != nullptr ? c.Found : "(none)")
        << c.Given;
  }
}

// Both suggestions are one letter away from the name given, so both are listed, joined by "or".
// The full text is compared to keep the message a single line.
TEST(LoadMachine, AnUnknownNameSaysHowToListThemInOneShortLine) {
  std::string error;
  EXPECT_EQ(LoadMachine("dosbox-xga", error), nullptr);
  EXPECT_EQ(error,
            "no machine named \"dosbox-xga\", did you mean dosbox-cga or dosbox-ega? (zembrix "
            "--list-machines lists them; a profile file "
            "is a path ending in .toml)");
}

// The suggestion follows the form that was typed: svga-s3 is answered with svga_s3 and not with
// dosbox-svga_s3, while the name with the prefix keeps it. The slips are a wrong character, one
// too many and two swapped.
TEST(LoadMachine, AMistypedNameGetsTheCloseOnes) {
  const std::pair<std::string, std::string> cases[] = {
      {"dosbox-svga-s3", "dosbox-svga_s3"},
      {"svga-s3", "svga_s3"},
      {"dosbox-cgaa", "dosbox-cga"},
      {"ibm-at-pcg", "ibm-at-pgc"},
  };
  for (const auto& [name, close] : cases) {
    std::string error;
    EXPECT_EQ(LoadMachine(name, error), nullptr);
    EXPECT_EQ(error, "no machine named \"" + name + "\", did you mean " + close +
                         "? (zembrix --list-machines lists them; a profile file is a path ending "
                         "in .toml)");
  }
}

// A folder that exists gets a message of its own, instead of being reported as an unknown machine
// name or an unreadable file.
TEST(LoadMachine, AFolderSaysSo) {
  std::string folder = ::testing::TempDir();
  std::string error;
  EXPECT_EQ(LoadMachine(folder, error), nullptr);
  EXPECT_EQ(error, folder + ": is a folder, not a machine profile");
}

// A line break anywhere in the description fails, even one at its very end.
TEST(BuiltinProfiles, EachHasAOneLineDescription) {
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    std::string description = ProfileDescription(profile);
    EXPECT_FALSE(description.empty()) << profile.Name;
    EXPECT_EQ(description.find('\n'), std::string::npos) << profile.Name;
  }
}

}  // namespace
