// What the core needs of the console and of the two text outputs.
// Realised once per program: through the BIOS and DOS (platform/dos) or on a
// terminal and the standard streams (platform/host).
#pragma once

#include <stdint.h>

enum class OutputStream : uint8_t {
  Standard,  // the process's standard output: redirectable
  Crt,       // straight to the console display: never redirected
};

namespace ConsoleServices {

// Each returns false on an input/output error.
bool OpenOutput(OutputStream stream);
bool WriteOutput(OutputStream stream, const char* text, uint16_t count);
bool FlushOutput(OutputStream stream);
bool CloseOutput(OutputStream stream);

bool KeyWaiting();
// Waits for a key when none is waiting; a key without a character of its own
// comes as two reads, 0 and then its scan code. Ctrl-Break ends the program.
uint8_t ReadKey();
uint8_t CursorRow();                           // 1-based
void MoveCursor(uint8_t column, uint8_t row);  // 1-based
void DeleteRow();  // rows below move up, a blank row comes in at the bottom
void SetTextColor(uint8_t color);
void SetTextBackground(uint8_t color);

}  // namespace ConsoleServices
