// The console without a terminal: CrtOut on stderr, keys from stdin.
#include "platform/host/console/stream_console.h"

#include <unistd.h>

#include <string>

#include "platform/host/console/terminal_codes.h"
#include "platform/host/console/write_all.h"

namespace {

constexpr int InputWaitMs = 500;
constexpr uint8_t EnterKey = 13;

int Descriptor(OutputStream stream) {
  return stream == OutputStream::Standard ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

StreamConsole::StreamConsole() : Keys(STDIN_FILENO), Utf8(LocaleIsUtf8()) {}

bool StreamConsole::Open(OutputStream stream) {
  return DescriptorOpen(Descriptor(stream));
}

bool StreamConsole::Write(OutputStream stream, const char* text, uint16_t count) {
  if (count == 0) {
    return true;
  }
  EnterGivenForNothing = false;
  if (stream == OutputStream::Standard) {
    return WriteAll(STDOUT_FILENO, text, count);
  }
  // What goes to the screen on DOS is read here as text in the locale's
  // character set: standard error is a log or a pipe, not a PC's screen.
  CrtLineOpen = text[count - 1] != '\n';
  std::string shown = PcText(text, count, Utf8);
  return WriteAll(STDERR_FILENO, shown.data(), shown.size());
}

uint8_t StreamConsole::ReadKey() {
  // Once nothing came in time, nothing is waited for again.
  KeyInput::Read read = Keys.Next(WaitedInVain ? 0 : InputWaitMs);
  switch (read.What) {
    case KeyInput::Read::Kind::Key:
      return read.Value;
    case KeyInput::Read::Kind::NoInput:
      WaitedInVain = true;
      if (!EnterGivenForNothing) {
        EnterGivenForNothing = true;
        return EnterKey;
      }
      break;
    case KeyInput::Read::Kind::Break:
      break;
  }
  BreakProgram(*this);
}

// A stream cannot take a row back: end it, so that what follows starts on a
// line of its own.
void StreamConsole::DeleteRow() {
  if (CrtLineOpen) {
    Write(OutputStream::Crt, "\r\n", 2);
  }
}
