// The console on a terminal: CrtOut drawn on the tty, keys read from it in raw mode.
#include "platform/host/console/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/console/terminal_codes.h"
#include "platform/host/console/terminal_input.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/console/write_all.h"

namespace {

// Light grey on black is the PC's normal text: it stands for the terminal's own colours.
constexpr uint8_t NormalForeground = 7;
constexpr uint8_t NormalBackground = 0;
constexpr int CursorReportWaitMs = 500;
constexpr uint8_t FallbackRows = 25;
constexpr uint8_t EnterKey = 13;
// What blanks a row on a terminal that cannot delete one, short of the last
// column, where some terminals wrap.
constexpr size_t BlankedColumns = 79;

uint8_t WindowRows(int tty) {
  winsize size = {};
  if (ioctl(tty, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    return static_cast<uint8_t>(size.ws_row > 255 ? 255 : size.ws_row);
  }
  return FallbackRows;
}

}  // namespace

TerminalConventions ConventionsOfProcess() {
  TerminalConventions conventions;
  const char* term = std::getenv("TERM");
  conventions.Dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
  // no-color.org: set and not empty.
  const char* noColour = std::getenv("NO_COLOR");
  conventions.Colours = !conventions.Dumb && (noColour == nullptr || *noColour == '\0');
  conventions.OutputIsTerminal = isatty(STDOUT_FILENO) != 0;
  return conventions;
}

TerminalConsole::TerminalConsole(int tty, TerminalConventions conventions)
    : Tty(tty),
      Conventions(conventions),
      Keys(tty),
      Utf8(LocaleIsUtf8()),
      Foreground(NormalForeground),
      Background(NormalBackground),
      LastRow(WindowRows(tty)) {
  TerminalMode::Guard(tty);
}

bool TerminalConsole::Open(OutputStream stream) {
  return stream == OutputStream::Crt || DescriptorOpen(STDOUT_FILENO);
}

bool TerminalConsole::Write(OutputStream stream, const char* text, uint16_t count) {
  if (stream == OutputStream::Standard) {
    CrtWrittenLast = CrtWrittenLast && count == 0;
    return WriteAll(STDOUT_FILENO, text, count);
  }
  CrtWrittenLast = CrtWrittenLast || count > 0;
  bool coloured =
      Conventions.Colours && (Foreground != NormalForeground || Background != NormalBackground);
  std::string bytes;
  if (coloured) {
    bytes = ColourSequence(Foreground, Background);
    TerminalMode::NoteColours(true);
  }
  bytes += PcText(text, count, Utf8);
  if (coloured) {
    bytes += ColourReset;
  }
  bool written = Send(bytes);
  if (coloured && written) {
    TerminalMode::NoteColours(false);
  }
  return written;
}

// Raw from the first question about keys on: a key pressed while text flows
// must be seen at once, and must not echo.
bool TerminalConsole::KeyWaiting() {
  if (!Conventions.OutputIsTerminal) {
    return false;  // nobody reads the text here: no stop for a key
  }
  TerminalMode::EnterRaw();
  return Keys.KeyReady();
}

uint8_t TerminalConsole::ReadKey() {
  // The pager's stop, its bar just drawn, while its text goes elsewhere.
  if (!Conventions.OutputIsTerminal && CrtWrittenLast) {
    return EnterKey;
  }
  TerminalMode::EnterRaw();
  KeyInput::Read read = Keys.Next(-1);
  if (read.What != KeyInput::Read::Kind::Key) {
    BreakProgram(*this);  // Ctrl-C, or the terminal went away
  }
  return read.Value;
}

uint8_t TerminalConsole::CursorRow() {
  if (Conventions.Dumb) {
    return LastRow;  // no asking: only a row of its own is known
  }
  TerminalMode::EnterRaw();
  if (!Send("\x1b[6n")) {
    return LastRow;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CursorReportWaitMs);
  for (;;) {
    uint8_t row = 0;
    if (TakeCursorReport(Keys.Bytes(), row) && row > 0) {
      LastRow = row;
      return row;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    // A terminal that does not answer: the row last known, at first the bottom one.
    if (left <= 0 || !Keys.Fill(static_cast<int>(left))) {
      return LastRow;
    }
  }
}

void TerminalConsole::MoveCursor(uint8_t column, uint8_t row) {
  if (Conventions.Dumb) {
    // The start of the row is the one move every terminal makes.
    if (column == 1) {
      Send("\r");
    }
    return;
  }
  Send("\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H');
}

void TerminalConsole::DeleteRow() {
  if (Conventions.Dumb) {
    Send("\r" + std::string(BlankedColumns, ' ') + "\r");
    return;
  }
  Send("\x1b[M");
}

bool TerminalConsole::Send(const std::string& bytes) {
  return WriteAll(Tty, bytes.data(), bytes.size());
}
