// Raw mode on the terminal, and its restore at exit and on the signals that end us.
#include "platform/host/console/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/console/terminal_codes.h"

namespace {

int Tty = -1;
termios Saved;
volatile sig_atomic_t SavedValid = 0;
volatile sig_atomic_t RawNow = 0;
volatile sig_atomic_t ColoursSet = 0;

constexpr int RestoredSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Puts back what Guard found; safe in a signal handler.
void Restore() {
  if (ColoursSet != 0) {
    ssize_t ignored = write(Tty, ColourReset, sizeof(ColourReset) - 1);
    (void)ignored;
    ColoursSet = 0;
  }
  if (RawNow != 0) {
    tcsetattr(Tty, TCSANOW, &Saved);
    RawNow = 0;
  }
}

void OnSignal(int number) {
  Restore();
  // The handler was reset to the default on entry: the signal, raised again,
  // ends the program as it would have without us once this handler returns.
  raise(number);
}

void RestoreAtExit() {
  Restore();
}

}  // namespace

namespace TerminalMode {

void Guard(int tty) {
  if (Tty >= 0) {
    return;
  }
  Tty = tty;
  if (tcgetattr(Tty, &Saved) == 0) {
    SavedValid = 1;
  }
  std::atexit(RestoreAtExit);
  for (int number : RestoredSignals) {
    struct sigaction before = {};
    sigaction(number, nullptr, &before);
    if (before.sa_handler == SIG_IGN) {
      continue;  // ignored by whoever started us: keep it so
    }
    struct sigaction handler = {};
    handler.sa_handler = OnSignal;
    handler.sa_flags = SA_RESETHAND;
    sigemptyset(&handler.sa_mask);
    sigaction(number, &handler, nullptr);
  }
}

bool EnterRaw() {
  if (RawNow != 0) {
    return true;
  }
  if (SavedValid == 0) {
    return false;
  }
  termios raw = Saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Output processing stays as it was: the text is written with CR LF already.
  if (tcsetattr(Tty, TCSANOW, &raw) != 0) {
    return false;
  }
  RawNow = 1;
  return true;
}

void NoteColours(bool set) {
  ColoursSet = set ? 1 : 0;
}

}  // namespace TerminalMode
