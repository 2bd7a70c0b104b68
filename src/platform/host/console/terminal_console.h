// The console on a terminal: CrtOut is drawn on the terminal itself, whatever
// the standard output is bound to, and keys are read from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/console/host_console.h"
#include "platform/host/console/key_input.h"

class TerminalConsole : public HostConsole {
 public:
  explicit TerminalConsole(int tty);

  bool Open(OutputStream stream) override;
  bool Write(OutputStream stream, const char* text, uint16_t count) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  uint8_t CursorRow() override;
  void MoveCursor(uint8_t column, uint8_t row) override;
  void DeleteRow() override;
  void SetTextColor(uint8_t color) override { Foreground = color; }
  void SetTextBackground(uint8_t color) override { Background = color; }

 private:
  bool Send(const std::string& bytes);

  int Tty;
  KeyInput Keys;
  bool Utf8;
  uint8_t Foreground;
  uint8_t Background;
  uint8_t LastRow;
};
