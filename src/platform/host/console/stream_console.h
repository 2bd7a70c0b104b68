// The console when there is no terminal (a pipe, a CI job, cron): CrtOut goes
// to stderr, as UTF-8 or ASCII after the locale, and nobody is at a keyboard.
//
// Key reads take the bytes of stdin, so `printf s | zembrix X +P` answers a
// prompt, and never wait long. Once stdin has ended, or nothing comes within a
// moment, a read gives Enter, so that a pause of the pager goes on and the help
// prints whole; a second such read with nothing written since the first acts
// as Ctrl-Break, since no key will ever come (the monitor question, which
// takes only M or S, would ask for ever). KeyWaiting is true only between the
// two reads of an extended key.
#pragma once

#include <cstdint>

#include "platform/host/console/host_console.h"
#include "platform/host/console/key_input.h"

class StreamConsole : public HostConsole {
 public:
  StreamConsole();

  bool Open(OutputStream stream) override;
  bool Write(OutputStream stream, const char* text, uint16_t count) override;
  bool KeyWaiting() override { return Keys.ScanCodePending(); }
  uint8_t ReadKey() override;
  uint8_t CursorRow() override { return 1; }
  void MoveCursor(uint8_t /*column*/, uint8_t /*row*/) override {}
  void DeleteRow() override;
  void SetTextColor(uint8_t /*color*/) override {}
  void SetTextBackground(uint8_t /*color*/) override {}

 private:
  KeyInput Keys;
  bool Utf8;
  bool WaitedInVain = false;
  bool EnterGivenForNothing = false;  // and nothing written since
  bool CrtLineOpen = false;
};
