// What the console sends a terminal to do what the PC's BIOS does on its
// screen: colours by PC colour number, and the PC's character set.
#pragma once

#include <cstdint>
#include <string>

// The sequence that sets PC text colour foreground (0-15, 80h blinks) on
// background (0-7).
std::string ColourSequence(uint8_t foreground, uint8_t background);
constexpr char ColourReset[] = "\x1b[0m";

// Appends the PC (code page 437) character as UTF-8; below 80h it is ASCII.
void AppendPcCharacterAsUtf8(std::string& out, uint8_t character);
// Appends it as the ASCII character nearest in look, for a locale that is not
// UTF-8: lines and corners as | - +, shades and blocks as #, the rest as ?.
void AppendPcCharacterAsAscii(std::string& out, uint8_t character);
// The text in the PC's character set, as UTF-8 or as ASCII.
std::string PcText(const char* text, size_t count, bool utf8);

// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleIsUtf8();
