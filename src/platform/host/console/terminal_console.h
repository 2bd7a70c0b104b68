// The console on a terminal: CrtOut is drawn on the terminal itself, whatever
// the standard output is bound to, and keys are read from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/console/host_console.h"
#include "platform/host/console/key_input.h"

// The terminal's own conventions hold: TERM=dumb gets no escape sequence at
// all, NO_COLOR no colour, and when the standard output is no terminal the
// pager's stops go on at once (the text goes to a file or a pipe, as with
// man and git); a question, such as the +P monitor type, still waits.
struct TerminalConventions {
  bool Dumb = false;
  bool Colours = true;
  bool OutputIsTerminal = true;
};

// As the environment (TERM, NO_COLOR) and the standard output give them.
TerminalConventions ConventionsOfProcess();

class TerminalConsole : public HostConsole {
 public:
  TerminalConsole(int tty, TerminalConventions conventions);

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
  TerminalConventions Conventions;
  // The last text went to CrtOut (the pager's bar), none to the standard output since.
  bool CrtWrittenLast = false;
  KeyInput Keys;
  bool Utf8;
  uint8_t Foreground;
  uint8_t Background;
  uint8_t LastRow;
};
