// The console services on the host, behind one interface: the terminal, the
// plain streams when there is no terminal, or a test's scripted console.
#pragma once

#include <cstdint>

#include "hal/console_services.h"

class HostConsole {
 public:
  virtual ~HostConsole() = default;

  virtual bool Open(OutputStream stream) = 0;
  virtual bool Write(OutputStream stream, const char* text, uint16_t count) = 0;
  virtual bool Flush(OutputStream /*stream*/) { return true; }
  virtual bool Close(OutputStream /*stream*/) { return true; }

  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadKey() = 0;
  virtual uint8_t CursorRow() = 0;  // 1-based
  virtual void MoveCursor(uint8_t column, uint8_t row) = 0;
  virtual void DeleteRow() = 0;
  virtual void SetTextColor(uint8_t color) = 0;
  virtual void SetTextBackground(uint8_t color) = 0;
};

// Puts a console in place of the process's own and returns the one it
// replaces; nullptr goes back to the process's own.
HostConsole* InstallConsole(HostConsole* console);

// What the host makes of Ctrl-Break: "^C" on the console, then the program's
// normal closing, with the exit code that a shell gives an interrupted program.
constexpr uint8_t BreakExitCode = 130;
[[noreturn]] void BreakProgram(HostConsole& console);
