// The console when there is no terminal (a pipe, a CI job, cron): CrtOut goes
// to stderr, as UTF-8 or ASCII after the locale, and nobody is at a keyboard.
//
// Key reads take the bytes of stdin, so `printf s | zembrix X +P` answers a
// prompt, and never wait long: when nothing comes within a moment, or stdin
// has ended, a read gives Enter if the program wrote anything since the read
// before (a pause, which then goes on, so the help prints whole), and acts as
// Ctrl-Break otherwise (a prompt that asks again would wait for ever).
// KeyWaiting is true only between the two reads of an extended key.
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
  bool WrittenSinceRead = true;
  bool CrtLineOpen = false;
};
