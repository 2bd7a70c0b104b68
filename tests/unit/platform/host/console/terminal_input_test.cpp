/*
 * Checks how terminal bytes are decoded into PC keys and how a cursor position report is picked
 * out from among them. DecodeTerminalKey takes one key from the front of the buffer and tells how
 * many bytes it used, so that a caller can go on behind it. TakeCursorReport removes the report
 * from the string and leaves the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/console/terminal_input.h"

namespace {

// Length is what the first key uses, not the size of Bytes: ESC ESC [ A gives 1. Where What is not
// Key, Char and Scan are not compared, nor is Length for Incomplete.
struct KeyCase {
  std::string Bytes;
  bool MoreMayCome;
  DecodedKey::Kind What;
  int Length;
  int Char;
  int Scan;
};

class DecodeTerminalKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodeTerminalKeyTest, GivesThePcKey) {
  const KeyCase& c = GetParam();
  // The size goes along because one case is a single NUL byte, which a C string could not carry.
  DecodedKey key = DecodeTerminalKey(reinterpret_cast<const uint8_t*>(c.Bytes.data()),
                                     c.Bytes.size(), c.MoreMayCome);
  EXPECT_EQ(key.What, c.What);
  if (c.What != DecodedKey::Kind::Incomplete) {
    EXPECT_EQ(key.Length, c.Length);
  }
  if (c.What == DecodedKey::Kind::Key) {
    EXPECT_EQ(key.Char, c.Char);
    EXPECT_EQ(key.Scan, c.Scan);
  }
}

constexpr auto Key = DecodedKey::Kind::Key;
constexpr auto Ignored = DecodedKey::Kind::Ignored;
constexpr auto Incomplete = DecodedKey::Kind::Incomplete;

// MoreMayCome settles an unfinished sequence: ESC alone is Incomplete while more may come,
// otherwise the Esc key. ESC [ 1 ; with nothing to follow also gives Esc with Length 1, leaving
// three bytes. ESC [ 200 ~ x is ignored for 6 bytes, so the x survives.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeTerminalKeyTest,
    ::testing::Values(
        // Plain bytes, and the ones the PC names differently.
        KeyCase{"a", true, Key, 1, 'a', 0}, KeyCase{"\r", true, Key, 1, 13, 0},
        KeyCase{"\x7f", true, Key, 1, 8, 0}, KeyCase{std::string(1, '\0'), true, Key, 1, 0, 3},
        // Cursor and editing keys, CSI and SS3 forms, with modifiers.
        KeyCase{"\x1b[A", true, Key, 3, 0, 0x48}, KeyCase{"\x1b[B", true, Key, 3, 0, 0x50},
        KeyCase{"\x1b[D", true, Key, 3, 0, 0x4B}, KeyCase{"\x1bOC", true, Key, 3, 0, 0x4D},
        KeyCase{"\x1b[1;5B", true, Key, 6, 0, 0x50}, KeyCase{"\x1b[H", true, Key, 3, 0, 0x47},
        KeyCase{"\x1bOF", true, Key, 3, 0, 0x4F}, KeyCase{"\x1b[1~", true, Key, 4, 0, 0x47},
        KeyCase{"\x1b[4~", true, Key, 4, 0, 0x4F}, KeyCase{"\x1b[5~", true, Key, 4, 0, 0x49},
        KeyCase{"\x1b[6~", true, Key, 4, 0, 0x51}, KeyCase{"\x1b[2~", true, Key, 4, 0, 0x52},
        KeyCase{"\x1b[3;2~", true, Key, 6, 0, 0x53},
        // Function keys: xterm, VT220 and the Linux console.
        KeyCase{"\x1bOP", true, Key, 3, 0, 0x3B}, KeyCase{"\x1bOS", true, Key, 3, 0, 0x3E},
        KeyCase{"\x1b[15~", true, Key, 5, 0, 0x3F}, KeyCase{"\x1b[17~", true, Key, 5, 0, 0x40},
        KeyCase{"\x1b[21~", true, Key, 5, 0, 0x44}, KeyCase{"\x1b[[A", true, Key, 4, 0, 0x3B},
        KeyCase{"\x1b[[E", true, Key, 4, 0, 0x3F},
        // Keys the PC has no code for are skipped whole.
        KeyCase{"\x1b[24~", true, Ignored, 5, 0, 0}, KeyCase{"\x1b[200~x", true, Ignored, 6, 0, 0},
        KeyCase{"\x1b[5A", true, Ignored, 4, 0, 0},
        // Esc alone, and Esc before another key.
        KeyCase{"\x1b", true, Incomplete, 0, 0, 0}, KeyCase{"\x1b", false, Key, 1, 27, 0},
        KeyCase{"\x1b[", true, Incomplete, 0, 0, 0}, KeyCase{"\x1b[1;", false, Key, 1, 27, 0},
        KeyCase{"\x1bO", false, Key, 1, 27, 0}, KeyCase{"\x1bx", true, Key, 1, 27, 0},
        KeyCase{"\x1b\x1b[A", true, Key, 1, 27, 0}));

TEST(TakeCursorReport, TakesTheAnswerAndKeepsTheKeysAroundIt) {
  // The first Esc is a key of its own; the report starts at the second. Its row, 12, is returned.
  std::string bytes = "a\x1b\x1b[12;40Rb";
  uint8_t row = 0;
  ASSERT_TRUE(TakeCursorReport(bytes, row));
  EXPECT_EQ(row, 12);
  // Split in two, since a b right after \x1b would be read as another hex digit.
  EXPECT_EQ(bytes,
            "a\x1b"
            "b");
}

TEST(TakeCursorReport, LeavesBytesAloneUntilTheAnswerIsWhole) {
  // A report cut short, a cursor key, a plain letter and a report without a row number.
  for (std::string bytes : {"\x1b[12;4", "\x1b[A", "x", "\x1b[;4R"}) {
    std::string before = bytes;
    uint8_t row = 0;
    EXPECT_FALSE(TakeCursorReport(bytes, row)) << before;
    EXPECT_EQ(bytes, before);
  }
}

}  // namespace
