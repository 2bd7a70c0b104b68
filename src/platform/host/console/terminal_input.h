// What a terminal sends: key bytes, of which the escape sequences of the
// cursor, editing and function keys become the PC's extended keys (0, then
// the scan code), and its answer to the cursor position query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DecodedKey {
  enum class Kind : uint8_t {
    Key,         // Char, and Scan when Char is 0
    Ignored,     // a whole sequence of a key the PC has no code for
    Incomplete,  // the bytes may be the start of a sequence: more may follow
  };
  Kind What;
  uint8_t Length;  // bytes taken from the start
  uint8_t Char;
  uint8_t Scan;
};

// Decodes the first key of bytes (count > 0). With moreMayCome false, an
// unfinished sequence is read as the Esc key alone.
DecodedKey DecodeTerminalKey(const uint8_t* bytes, size_t count, bool moreMayCome);

// Takes the first cursor position report (ESC [ row ; column R) out of bytes,
// leaving the keys around it. False when there is none yet.
bool TakeCursorReport(std::string& bytes, uint8_t& row);
