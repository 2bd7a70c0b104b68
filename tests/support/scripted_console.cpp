// The tests' console: keys from a table, what is written kept per stream.
#include "support/scripted_console.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Aborts rather than throws, since the destructor is one of its callers and an exception leaving
// it would end the process without this message.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "ScriptedConsole: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

// Replaced is the last member declared, so the console is installed only once all other state has
// its starting values.
ScriptedConsole::ScriptedConsole(std::vector<ScriptedKey> keys)
    : Keys(std::move(keys)), Replaced(InstallConsole(this)) {}

// The former console goes back in before the check for unread keys. Consoles that overlap must end
// in reverse order, or a dead one is reinstalled.
ScriptedConsole::~ScriptedConsole() {
  InstallConsole(Replaced);
  if (KeysLeft() != 0 && !KeysMayStay) {
    Fail(std::to_string(KeysLeft()) + " scripted key(s) never read");
  }
}

// An extended key counts as left until its scan code has been read too.
size_t ScriptedConsole::KeysLeft() const {
  return Keys.size() - NextKey;
}

void ScriptedConsole::FailWrites(OutputStream stream) {
  (stream == OutputStream::Standard ? StandardFails : CrtFails) = true;
}

bool ScriptedConsole::Open(OutputStream /*stream*/) {
  return true;
}

bool ScriptedConsole::Write(OutputStream stream, const char* text, uint16_t count) {
  std::string bytes(text, count);
  if (stream == OutputStream::Standard) {
    if (StandardFails) {
      return false;
    }
    Standard += bytes;
  } else {
    if (CrtFails) {
      return false;
    }
    Crt += bytes;
  }
  // Writes join only while the stream stays the same: "a" then "b" to CrtOut gives "crt ab", but a
  // read between them starts a new entry.
  std::string entry = stream == OutputStream::Standard ? "std " : "crt ";
  if (!Log.empty() && Log.back().compare(0, entry.size(), entry) == 0) {
    Log.back() += bytes;
  } else {
    Log.push_back(entry + bytes);
  }
  for (char c : bytes) {
    if (c != '\n') {
      continue;
    }
    // Only the standard Output advances the count behind PressedAfterLines, while a newline on
    // either stream moves Row, which stops at ScreenRows.
    LinesWritten += stream == OutputStream::Standard ? 1 : 0;
    if (Row < ScreenRows) {
      ++Row;
    }
  }
  return true;
}

bool ScriptedConsole::KeyWaiting() {
  // The second half of an extended key is waiting whatever its PressedAfterLines says.
  if (ScanDue) {
    return true;
  }
  if (NextKey == Keys.size()) {
    return false;
  }
  int pressed = Keys[NextKey].PressedAfterLines;
  return pressed >= 0 && LinesWritten >= pressed;
}

uint8_t ScriptedConsole::ReadKey() {
  uint8_t key;
  if (ScanDue) {
    ScanDue = false;
    key = Keys[NextKey++].Scan;
  } else if (NextKey == Keys.size()) {
    Fail("key read " + std::to_string(NextKey + 1) + ", but only " + std::to_string(Keys.size()) +
         " scripted");
  } else if (Keys[NextKey].Char == 0) {
    ScanDue = true;
    key = 0;
  } else {
    key = Keys[NextKey++].Char;
  }
  Log.push_back("read " + std::to_string(key));
  return key;
}

void ScriptedConsole::MoveCursor(uint8_t column, uint8_t row) {
  Row = row;
  Log.push_back("move " + std::to_string(column) + "," + std::to_string(row));
}

void ScriptedConsole::DeleteRow() {
  Log.push_back("delete " + std::to_string(Row));
}

void ScriptedConsole::SetTextColor(uint8_t color) {
  Log.push_back("color " + std::to_string(color));
}

void ScriptedConsole::SetTextBackground(uint8_t color) {
  Log.push_back("background " + std::to_string(color));
}
