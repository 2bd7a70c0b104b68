/*
 * Checks how PC colours and characters are turned into what a terminal takes, and how the
 * environment decides whether that may be UTF-8. The conversions are checked by their result
 * alone; the locale test changes the process's environment and has to restore it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/console/terminal_codes.h"

namespace {

TEST(ColourSequence, MapsPcColourNumbersToTheTerminalOnes) {
  struct Case {
    uint8_t Foreground;
    uint8_t Background;
    const char* Sequence;
  };
  // The PC has blue in bit 0 and red in bit 2, the terminal the reverse: foreground 1 gives 34,
  // background 4 gives 41. 0x8C is bright red, 91, with the blink bit, which adds the 5.
  for (const Case& c :
       {Case{15, 0, "\x1b[0;97;40m"}, Case{7, 0, "\x1b[0;37;40m"}, Case{1, 4, "\x1b[0;34;41m"},
        Case{6, 3, "\x1b[0;33;46m"}, Case{0x8C, 1, "\x1b[0;5;91;44m"}}) {
    EXPECT_EQ(ColourSequence(c.Foreground, c.Background), c.Sequence)
        << int(c.Foreground) << " on " << int(c.Background);
  }
}

TEST(AppendPcCharacterAsUtf8, GivesCodePage437) {
  struct Case {
    uint8_t Character;
    const char* Utf8;
  };
  for (const Case& c : {Case{'A', "A"}, Case{0x80, "\xC3\x87"}, Case{0xB0, "\xE2\x96\x91"},
                        Case{0xE1, "\xC3\x9F"}, Case{0xFF, "\xC2\xA0"}}) {
    std::string out;
    AppendPcCharacterAsUtf8(out, c.Character);
    EXPECT_EQ(out, c.Utf8) << int(c.Character);
  }
}

TEST(AppendPcCharacterAsAscii, DrawsWithTheNearestAsciiCharacters) {
  std::string out;
  for (int c : {0x41, 0xB0, 0xB3, 0xBA, 0xC4, 0xCD, 0xC9, 0xDA, 0xDB, 0xDF, 0xFA, 0xFF, 0x80}) {
    AppendPcCharacterAsAscii(out, static_cast<uint8_t>(c));
  }
  EXPECT_EQ(out, "A#||--++##. ?");
}

TEST(LocaleIsUtf8, TakesTheFirstSetVariable) {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::string saved[3];
  bool wasSet[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    wasSet[i] = value != nullptr;
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    saved[i] = wasSet[i] ? value : "";
  }
  struct Case {
    const char* All;
    const char* Ctype;
    const char* Lang;
    bool Utf8;
  };
  // An empty LC_ALL counts as not set, so LANG decides; LC_ALL=C wins over a UTF-8 LANG.
  for (const Case& c :
       {Case{nullptr, nullptr, "en_US.UTF-8", true}, Case{nullptr, "C.utf8", "C", true},
        Case{"C", nullptr, "C.UTF-8", false}, Case{"", nullptr, "de_DE.UTF-8", true},
        Case{nullptr, nullptr, nullptr, false}, Case{nullptr, nullptr, "POSIX", false}}) {
    const char* values[] = {c.All, c.Ctype, c.Lang};
    for (int i = 0; i < 3; ++i) {
      values[i] != nullptr ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    }
    EXPECT_EQ(LocaleIsUtf8(), c.Utf8) << (c.Lang != nullptr ? c.Lang : "-");
  }
  for (int i = 0; i < 3; ++i) {
    wasSet[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
  }
}

}  // namespace
