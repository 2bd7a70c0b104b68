// The console services of the host program: every call goes to the console
// in place, chosen once per run unless a test installed its own.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "hal/program.h"
#include "platform/host/console/host_console.h"
#include "platform/host/console/stream_console.h"
#include "platform/host/console/terminal_console.h"

namespace {

HostConsole* Installed = nullptr;

// Never destroyed: a run-time error report may still reach it during exit.
HostConsole& ProcessConsole() {
  static HostConsole* console = []() -> HostConsole* {
    // A reader that went away shows as EPIPE, so that the program ends
    // through its exit, which restores the terminal, not by the signal.
    signal(SIGPIPE, SIG_IGN);
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0 && isatty(tty) != 0) {
      return new TerminalConsole(tty, ConventionsOfProcess());
    }
    if (tty >= 0) {
      close(tty);
    }
    return new StreamConsole();
  }();
  return *console;
}

HostConsole& Active() {
  return Installed != nullptr ? *Installed : ProcessConsole();
}

}  // namespace

HostConsole* InstallConsole(HostConsole* console) {
  HostConsole* previous = Installed;
  Installed = console;
  return previous;
}

void BreakProgram(HostConsole& console) {
  constexpr char Shown[] = "^C\r\n";
  console.Write(OutputStream::Crt, Shown, sizeof(Shown) - 1);
  EndProgram(BreakExitCode);
}

namespace ConsoleServices {

bool OpenOutput(OutputStream stream) {
  return Active().Open(stream);
}
bool WriteOutput(OutputStream stream, const char* text, uint16_t count) {
  return Active().Write(stream, text, count);
}
bool FlushOutput(OutputStream stream) {
  return Active().Flush(stream);
}
bool CloseOutput(OutputStream stream) {
  return Active().Close(stream);
}
bool KeyWaiting() {
  return Active().KeyWaiting();
}
uint8_t ReadKey() {
  return Active().ReadKey();
}
uint8_t CursorRow() {
  return Active().CursorRow();
}
void MoveCursor(uint8_t column, uint8_t row) {
  Active().MoveCursor(column, row);
}
void DeleteRow() {
  Active().DeleteRow();
}
void SetTextColor(uint8_t color) {
  Active().SetTextColor(color);
}
void SetTextBackground(uint8_t color) {
  Active().SetTextBackground(color);
}

}  // namespace ConsoleServices
