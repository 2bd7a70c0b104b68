/*
 * Checks reading, setting, deleting and walking of variables in an environment block, mostly at
 * the edges: full blocks, missing end marks, dirty free space and sizes near 64 KiB. The fixture
 * holds one current block, which MakeEnvironment builds from entries and MakeBlock from raw bytes.
 * The tests that expect no change copy BlockBytes after building and before the call, then compare
 * the whole block, so a stray write inside it shows up even when the result is right. GuardsIntact
 * covers what lies around the block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterenv/master_env.h"
#include "support/env_block_fixture.h"
#include "support/env_walk.h"

namespace {

// The length is passed explicitly, so a name holding NUL bytes goes in whole. The cast keeps 16
// bits, so texts must stay below 65536 characters.
TextView View(const std::string& text) {
  return TextView(text.data(), static_cast<uint16_t>(text.size()));
}

std::string Text(const LongText& text) {
  return std::string(text.Data(), text.Length());
}

// Before and After are in block order, and that order is part of the check: a value of another
// length moves its entry to the end, one of the same length does not.
struct SetCase {
  const char* Label;
  std::vector<std::string> Before;
  // Counts the NUL after each entry and the ending NUL. Two entries of 9 characters take 20 bytes,
  // so in a block of 32 a third may have 10 characters: 20 + 11 + 1 = 32. With 11 characters it
  // needs 33 and is refused.
  uint16_t Size;
  std::string Name;
  std::string Value;
  // Also true when the variable to delete is not there; false goes with an unchanged block.
  bool Result;
  std::vector<std::string> After;  // the entries when Result; unused otherwise
};

// Used 20 and 30 below are reached with entries of 9 + 9 and 18 + 10 characters.
const SetCase SetCases[] = {
    {"replace moves to the end", {"A=1", "B=22"}, 32, "a", "xyz", true, {"B=22", "A=xyz"}},
    {"new entry fills the block exactly",
     {"AAAAAAA=1", "BBBBBBB=2"},
     32,
     "CCCC",
     "VALUE",
     true,
     {"AAAAAAA=1", "BBBBBBB=2", "CCCC=VALUE"}},
    {"new entry one byte over", {"AAAAAAA=1", "BBBBBBB=2"}, 32, "CCCC", "VALUE1", false, {}},
    {"replace grows to the last byte",
     {"CCCC=VALUE", "AAAAAAAAAAAAAAAA=1"},
     32,
     "CCCC",
     "VALUE1",
     true,
     {"AAAAAAAAAAAAAAAA=1", "CCCC=VALUE1"}},
    {"replace one byte over keeps the old value",
     {"CCCC=VALUE", "AAAAAAAAAAAAAAAA=1"},
     32,
     "CCCC",
     "VALUE12",
     false,
     {}},
    {"replace that shrinks zeroes the freed bytes",
     {"A=LONG VALUE", "B=2"},
     32,
     "A",
     "x",
     true,
     {"B=2", "A=x"}},
    {"delete", {"A=1", "B=2", "C=3"}, 32, "B", "", true, {"A=1", "C=3"}},
    {"delete the only variable", {"A=1"}, 16, "a", "", true, {}},
    {"delete what is not there", {"A=1"}, 16, "B", "", true, {"A=1"}},
    {"delete from a full block", {"AAAAAAAAAAAA=1"}, 16, "AAAAAAAAAAAA", "", true, {}},
    {"lower-case entry is left alone",
     {"video=CGA"},
     32,
     "video",
     "EGA",
     true,
     {"video=CGA", "VIDEO=EGA"}},
    {"longer name is another variable",
     {"VIDEOX=CGA"},
     32,
     "VIDEO",
     "EGA",
     true,
     {"VIDEOX=CGA", "VIDEO=EGA"}},
    {"name ending in '=' gets no second one",
     {"VIDEO=CGA"},
     32,
     "VIDEO=",
     "EGA",
     true,
     {"VIDEO=EGA"}},
    {"name holding '=' matches the value's start", {"A=B=1"}, 32, "a=b", "2", true, {"A=B=2"}},
    {"empty name", {"A=1"}, 16, "", "x", false, {}},
    {"first match wins", {"A=1", "A=2"}, 32, "A", "3", true, {"A=3", "A=2"}},
    {"same length stays in place",
     {"A=1", "ENV=999", "COMSPEC=C:\\COMMAND.COM"},
     64,
     "env",
     "990",
     true,
     {"A=1", "ENV=990", "COMSPEC=C:\\COMMAND.COM"}},
    {"same value stays", {"A=1", "B=22"}, 32, "B", "22", true, {"A=1", "B=22"}},
    {"another length moves to the end",
     {"ENV=1000", "COMSPEC=C:\\COMMAND.COM"},
     64,
     "ENV",
     "999",
     true,
     {"COMSPEC=C:\\COMMAND.COM", "ENV=999"}},
    {"same length in a full block",
     {"AAAAAAAAAAAA=1"},
     16,
     "AAAAAAAAAAAA",
     "2",
     true,
     {"AAAAAAAAAAAA=2"}},
    {"emptied entry is deleted, not kept", {"A=", "B=2"}, 16, "A", "", true, {"B=2"}},
};

// Failures name the case, not its bytes.
void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.Label;
}

// WithParamInterface adds only the parameter, because EnvBlockTest already brings the gtest base
// class.
class SetEnvVarTest : public EnvBlockTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetEnvVarTest, ChangesTheBlockOnlyInside) {
  const SetCase& c = GetParam();
  EnvDescriptor env = MakeEnvironment(c.Before, c.Size);
  std::string before = BlockBytes();

  EXPECT_EQ(SetEnvVar(env, View(c.Name), View(c.Value)), c.Result);

  // A refused change must leave the old bytes exactly, not merely the same variables.
  EXPECT_EQ(BlockBytes(), c.Result ? Expected(c.After) : before);
  EXPECT_TRUE(GuardsIntact());
}

// gtest takes only letters, digits and underscores in these names and needs them unique, so two
// labels must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, SetEnvVarTest, ::testing::ValuesIn(SetCases),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                           std::string name;
                           for (char c : std::string(info.param.Label)) {
                             // std::isalnum is undefined for negative values other than EOF, which
                             // a plain char may hold.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

using EnvStoreTest = EnvBlockTest;

// NONE is not in the block, so no entry changes, yet the call succeeds and the bytes after the
// ending NUL come out zeroed.
TEST_F(EnvStoreTest, ChangeClearsDirtyFreeSpace) {
  std::string bytes = Entries({"A=1"}) + "leftover";
  EnvDescriptor env = MakeBlock(bytes, 24);
  EXPECT_TRUE(SetEnvVar(env, "NONE", ""));
  EXPECT_EQ(BlockBytes(), Expected({"A=1"}));
}

// A shell may hold the offsets of its entries across the run: only the bytes
// that differ are written, and nothing else moves, the free space included.
TEST_F(EnvStoreTest, ValueOfTheSameLengthWritesOnlyTheBytesThatDiffer) {
  const struct {
    std::string Name;
    std::string Value;
    std::vector<std::string> After;
    // Bytes written anywhere in the block: 886 to 884 changes one digit, 886 to 123 all three.
    uint32_t Writes;
  } cases[] = {
      {"ENV", "886", {"ENV=886", "COMSPEC=A:\\COMMAND.COM"}, 0},
      {"env=", "886", {"ENV=886", "COMSPEC=A:\\COMMAND.COM"}, 0},
      {"ENV", "884", {"ENV=884", "COMSPEC=A:\\COMMAND.COM"}, 1},
      {"COMSPEC", "B:\\COMMAND.COM", {"ENV=886", "COMSPEC=B:\\COMMAND.COM"}, 1},
      {"ENV", "123", {"ENV=123", "COMSPEC=A:\\COMMAND.COM"}, 3},
  };
  for (const auto& c : cases) {
    std::string dirt = "leftover";
    EnvDescriptor env = MakeBlock(Entries({"ENV=886", "COMSPEC=A:\\COMMAND.COM"}) + dirt, 64);
    // Started after the block is built and set over its full size, so a write to the free space
    // would count too.
    CurrentPc().WatchWrites(SimulatedPc::Linear(Segment, 0), Size);

    EXPECT_TRUE(SetEnvVar(env, View(c.Name), View(c.Value)));

    EXPECT_EQ(CurrentPc().WatchedWrites(), c.Writes) << c.Name << "=" << c.Value;
    // The dirt must survive here, unlike after a change that moves entries. Entries and ending NUL
    // take 32 bytes and the dirt 8, so the last 24 of the 64 are zero.
    std::string after = Entries(c.After) + dirt;
    after.resize(Size, '\0');
    EXPECT_EQ(BlockBytes(), after) << c.Name << "=" << c.Value;
    EXPECT_EQ(Text(GetEnvVar(env, View(c.Name))), c.Value);
  }
}

TEST_F(EnvStoreTest, BlockWithoutEndingEntryIsFullAndUntouched) {
  // The last entry runs to the block's end: nowhere to put the ending NUL.
  EnvDescriptor env = MakeBlock(std::string("A=1\0B=xyz", 9), 9);
  std::string before = BlockBytes();

  EXPECT_FALSE(SetEnvVar(env, "C", "1"));
  // Deleting would only free space, but it is refused as well: without an ending NUL the block
  // counts as full for any change.
  EXPECT_FALSE(SetEnvVar(env, "A", ""));
  EXPECT_EQ(EnvFree(env), 0);
  EXPECT_EQ(Text(GetEnvVar(env, "A")), "1");
  EXPECT_EQ(Text(GetEnvVar(env, "B")), "xyz");  // cut at the block's end, not at the guard
  EXPECT_EQ(BlockBytes(), before);
  EXPECT_TRUE(GuardsIntact());
}

// The entry has its own NUL here, on the fourth and last byte, but the ending NUL would be a
// fifth. Even a value of the same length is refused.
TEST_F(EnvStoreTest, EntryEndingOnTheLastByteLeavesNoRoomForTheEndingNul) {
  EnvDescriptor env = MakeBlock(std::string("A=1\0", 4), 4);
  EXPECT_EQ(EnvFree(env), 0);
  EXPECT_FALSE(SetEnvVar(env, "A", "2"));
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(EnvStoreTest, LargeBlockSpaceTestDoesNotWrap) {
  // Near 64 KiB, Used + NewLen and Size + OldLen both pass 16 bits.
  constexpr uint16_t Size = 0xFFF0;
  // With their NULs the filler takes 0xFF00 bytes and the old entry 20, so 0xFF14 are used and 219
  // are free.
  std::string filler = "F=" + std::string(0xFF00 - 3, 'x');
  std::string old = "OLD=" + std::string(15, 'o');
  EnvDescriptor env = MakeEnvironment({filler, old}, Size);
  std::string before = BlockBytes();

  // The new entry needs 4 + 255 + 1 = 260 bytes. 0xFF14 + 0x104 is 0x10018, which cut to 16 bits
  // is 0x18 and would seem to fit.
  EXPECT_FALSE(SetEnvVar(env, "NEW", View(std::string(255, 'n'))));
  EXPECT_EQ(BlockBytes(), before);
  EXPECT_TRUE(SetEnvVar(env, "OLD", View(std::string(15, 'p'))));
  EXPECT_EQ(Text(GetEnvVar(env, "OLD")), std::string(15, 'p'));
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(EnvStoreTest, NameWithNulNeverMatchesAcrossAnEntryEnd) {
  // Dirty bytes after the ending NUL look like the rest of such a name.
  EnvDescriptor env = MakeBlock(std::string("A\0\0=xyz", 8), 16);
  std::string name("a\0\0", 3);
  // Upper-cased and followed by '=', this name equals the block's first four bytes, so a
  // comparison running past the entry's NUL would return xyz.
  EXPECT_TRUE(GetEnvVar(env, View(name)).Empty());
  // The result is left open; the test only demands that nothing outside the block is written.
  SetEnvVar(env, View(name), "1");
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(EnvStoreTest, NotFoundDescriptorDoesNothing) {
  MakeEnvironment({"A=1"}, 16);
  std::string before = BlockBytes();
  // Segment 0 alone means that no block was found, so the size is deliberately not 0.
  EnvDescriptor none = {0, 16};
  EXPECT_FALSE(SetEnvVar(none, "A", "2"));
  EXPECT_TRUE(GetEnvVar(none, "A").Empty());
  EXPECT_FALSE(HasEnvValue(none, "A"));
  EXPECT_EQ(EnvFree(none), 0);
  EXPECT_TRUE(Walked(none).Entries.empty());
  EXPECT_EQ(BlockBytes(), before);
}

struct GetCase {
  std::string Block;
  std::string Name;
  // Empty both for a missing variable and for one with an empty value; the two reads cannot tell
  // these apart.
  std::string Value;
};

// HasEnvValue answers as GetEnvVar's value is empty or not, on the same cases.
TEST_F(EnvStoreTest, GetEnvVarMatchesWholeNormalisedNames) {
  // Only the name asked for is upper-cased, never the entry, so a lower-case entry cannot be found
  // by either spelling. A value of 300 characters comes back as its first 255.
  const GetCase cases[] = {
      {Entries({"VIDEO=CGA"}), "VIDEO", "CGA"},
      {Entries({"VIDEO=CGA"}), "video", "CGA"},
      {Entries({"VIDEO=CGA"}), "VIDEO=", "CGA"},
      {Entries({"VIDEOX=CGA"}), "VIDEO", ""},
      {Entries({"VIDEOX=CGA", "VIDEO=EGA"}), "VIDEO", "EGA"},
      {Entries({"video=CGA"}), "video", ""},
      {Entries({"video=CGA"}), "VIDEO", ""},
      {Entries({"A=B=C"}), "A", "B=C"},
      {Entries({"A=B=C"}), "A=B", "C"},
      {Entries({"A=1", "A=2"}), "A", "1"},
      {Entries({"A="}), "A", ""},
      {Entries({"A=1"}), "", ""},
      {Entries({"A=" + std::string(300, 'v')}), "A", std::string(255, 'v')},
  };
  for (const GetCase& c : cases) {
    EnvDescriptor env = MakeBlock(c.Block, 512);
    EXPECT_EQ(Text(GetEnvVar(env, View(c.Name))), c.Value) << c.Name << " in " << c.Block;
    EXPECT_EQ(HasEnvValue(env, View(c.Name)), !c.Value.empty()) << c.Name << " in " << c.Block;
  }
}

TEST_F(EnvStoreTest, EnvFreeOfEmptyAndFullBlocks) {
  EXPECT_EQ(EnvFree(MakeEnvironment({}, 32)), 31);
  // 32 bytes less 4 for the entry with its NUL and 1 for the ending NUL.
  EXPECT_EQ(EnvFree(MakeEnvironment({"A=1"}, 32)), 27);
  EXPECT_EQ(EnvFree(MakeEnvironment({"A=1", "B=2"}, 9)), 0);
  // Taking the ending NUL off a size of 0 must not wrap to 65535.
  EXPECT_EQ(EnvFree(MakeBlock("", 0)), 0);
  EXPECT_EQ(EnvFree(MakeBlock(std::string(16, 'x'), 16)), 0);
}

// Entries come out unchanged: lower case, without '=', or longer than the 255 characters GetEnvVar
// returns. The walk stops at the block's end or at the first empty entry, so B=2 after two NULs is
// not handed over.
TEST_F(EnvStoreTest, WalkEnvHandsOverTheEntriesAsTheyStand) {
  const struct {
    std::string Block;
    uint16_t Size;
    std::vector<std::string> Entries;
  } cases[] = {
      {Entries({}), 32, {}},
      {Entries({"A=1", "video=cga", "NOEQUALS"}), 32, {"A=1", "video=cga", "NOEQUALS"}},
      {Entries({"L=" + std::string(300, 'v'), "B=2"}), 400, {"L=" + std::string(300, 'v'), "B=2"}},
      {std::string("A=1\0B=2", 7), 7, {"A=1", "B=2"}},
      {std::string("A=1\0\0B=2", 8), 8, {"A=1"}},
  };
  for (const auto& c : cases) {
    WalkedEnv walked = Walked(MakeBlock(c.Block, c.Size));
    EXPECT_EQ(walked.Entries, c.Entries) << c.Size;
    EXPECT_TRUE(walked.PiecesFit) << c.Size;
  }
}

}  // namespace
