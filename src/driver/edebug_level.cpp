// The EDEBUG test level: the number after the slash, its offending
// characters dropped until it reads.
#include "driver/options.h"
#include "hal/cold_code.h"

namespace {

// Turns the command text left after option parsing into a 16-bit level. ReadEdebugLevel calls
// ConvertNumber repeatedly, deleting the character at each reported error position, until the rest
// converts or nothing is left to delete. From "/12X5" the slash goes first, error position 3
// removes the X, and 125 is read.
constexpr uint32_t LargestDecimal = 0x7FFFFFFF;
constexpr uint8_t MostHexDigits = 8;

struct Conversion {
  uint32_t Value;
  uint16_t ErrorPosition;  // 1-based; 0 when the whole text was used
};

int8_t HexDigit(char character) {
  if (character >= '0' && character <= '9') {
    return static_cast<int8_t>(character - '0');
  }
  if (character >= 'A' && character <= 'F') {
    return static_cast<int8_t>(character - 'A' + 10);
  }
  return -1;
}

Conversion Failed(uint16_t position) {
  return {0, position};
}

// Sign, then decimal digits or "$" and hexadecimal digits.
Conversion ConvertNumber(TextView text) {
  uint16_t at = 0;
  bool negative = false;
  if (at < text.Length && (text.Data[at] == '+' || text.Data[at] == '-')) {
    negative = text.Data[at] == '-';
    ++at;
  }
  bool hex = at < text.Length && text.Data[at] == '$';
  if (hex) {
    ++at;
  }
  if (at >= text.Length) {
    return Failed(static_cast<uint16_t>(at + 1));
  }
  uint32_t value = 0;
  uint8_t significant = 0;
  for (; at < text.Length; ++at) {
    int8_t digit = HexDigit(text.Data[at]);
    if (digit < 0 || (!hex && digit > 9)) {
      return Failed(static_cast<uint16_t>(at + 1));
    }
    if (hex) {
      // Leading zeros do not count towards the eight digits, so $000000001 still reads as 1.
      if (value != 0 || digit != 0) {
        ++significant;
      }
      if (significant > MostHexDigits) {
        return Failed(static_cast<uint16_t>(at + 1));
      }
      value = (value << 4) | static_cast<uint32_t>(digit);
    } else {
      // Tested before multiplying, so a decimal value stays within LargestDecimal: after 214748364
      // a 7 is accepted, while an 8 fails at its own position.
      if (value > (LargestDecimal - static_cast<uint32_t>(digit)) / 10) {
        return Failed(static_cast<uint16_t>(at + 1));
      }
      value = value * 10 + static_cast<uint32_t>(digit);
    }
  }
  return {negative ? 0U - value : value, 0};
}

}  // namespace

COLD_CODE void ReadEdebugLevel(LineText& text, uint16_t& level) {
  uint16_t start = 0;
  int16_t slash = text.Find("/");
  if (slash >= 0) {
    start = static_cast<uint16_t>(slash);
    text.Delete(start, 1);
  }
  for (;;) {
    TextView number(text.Data() + start, static_cast<uint16_t>(text.Length() - start));
    Conversion result = ConvertNumber(number);
    // Keeps the low 16 bits: 65537 gives 1 and -1 gives 65535.
    level = static_cast<uint16_t>(result.Value);
    if (result.ErrorPosition == 0) {
      return;
    }
    // An error past the end, as after a lone "$", means that digits are missing and no character
    // can be deleted, so the level is 0.
    if (number.Length == 0 || result.ErrorPosition > number.Length) {
      level = 0;
      return;
    }
    text.Delete(static_cast<uint16_t>(start + result.ErrorPosition - 1), 1);
  }
}
