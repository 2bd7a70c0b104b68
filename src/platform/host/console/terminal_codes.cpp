// Escape sequences for the PC's colours, and its character set in UTF-8 or ASCII.
#include "platform/host/console/terminal_codes.h"

#include <strings.h>
#include <cstdlib>
#include <cstring>

namespace {

// PC colour numbers run blue, green, cyan, red; the terminal's red, green, yellow, blue.
constexpr uint8_t TerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t BrightBit = 0x08;
constexpr uint8_t BlinkBit = 0x80;

// Code page 437 from 80h on, as Unicode code points.
constexpr uint16_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88h
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98h
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0h
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8h
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0h
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8h
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8h
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0h
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8h
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0h
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8h
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0h
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8h
};

struct AsciiRow {
  uint8_t First;
  uint8_t Last;
  char Shown;
};

// Code page 437's drawing characters; later rows win over the broad ones.
constexpr AsciiRow AsciiRows[] = {
    {0xB0, 0xB2, '#'},  // shades
    {0xB3, 0xDA, '+'},  // box drawing: junctions and corners
    {0xB3, 0xB3, '|'}, {0xBA, 0xBA, '|'}, {0xC4, 0xC4, '-'},
    {0xCD, 0xCD, '-'}, {0xDB, 0xDF, '#'},  // blocks
    {0xF9, 0xFA, '.'},                     // middle dots
    {0xFE, 0xFE, '#'},                     // small square
    {0xFF, 0xFF, ' '},                     // no-break space
};

}  // namespace

std::string ColourSequence(uint8_t foreground, uint8_t background) {
  std::string sequence = "\x1b[0;";
  if ((foreground & BlinkBit) != 0) {
    sequence += "5;";
  }
  int base = (foreground & BrightBit) != 0 ? 90 : 30;
  sequence += std::to_string(base + TerminalColour[foreground & 7]);
  sequence += ';';
  sequence += std::to_string(40 + TerminalColour[background & 7]);
  sequence += 'm';
  return sequence;
}

void AppendPcCharacterAsUtf8(std::string& out, uint8_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
    return;
  }
  uint16_t code = UpperHalf[character - 0x80];
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
}

void AppendPcCharacterAsAscii(std::string& out, uint8_t character) {
  char shown = character < 0x80 ? static_cast<char>(character) : '?';
  for (const AsciiRow& row : AsciiRows) {
    if (character >= row.First && character <= row.Last) {
      shown = row.Shown;
    }
  }
  out += shown;
}

std::string PcText(const char* text, size_t count, bool utf8) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    auto character = static_cast<uint8_t>(text[i]);
    if (utf8) {
      AppendPcCharacterAsUtf8(out, character);
    } else {
      AppendPcCharacterAsAscii(out, character);
    }
  }
  return out;
}

bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      const char* dot = std::strchr(value, '.');
      return dot != nullptr &&
             (strncasecmp(dot + 1, "UTF-8", 5) == 0 || strncasecmp(dot + 1, "utf8", 4) == 0);
    }
  }
  return false;
}
