// A console for tests: it plays a table of keys, keeps what was written to
// the standard Output and to CrtOut apart, and records the calls that change
// the screen. While one exists it is the console of the program.
//
// A read beyond the table, or a table not read to its end when the console
// goes away, ends the test process with a message: the test fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/console/host_console.h"

struct ScriptedKey {
  uint8_t Char;  // 0: a key without a character of its own, read as 0 and then Scan
  uint8_t Scan;
  // Pressed once this many lines have gone to the standard Output, so that it
  // is waiting from then on; -1: pressed when a read waits for it.
  int PressedAfterLines;

  static ScriptedKey Plain(uint8_t character) { return {character, 0, -1}; }
  static ScriptedKey Extended(uint8_t scan) { return {0, scan, -1}; }
  ScriptedKey PressedAfter(int lines) const { return {Char, Scan, lines}; }
};

class ScriptedConsole : public HostConsole {
 public:
  static constexpr uint8_t ScreenRows = 25;

  explicit ScriptedConsole(std::vector<ScriptedKey> keys = {});
  ~ScriptedConsole() override;
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  const std::string& StandardText() const { return Standard; }
  const std::string& CrtText() const { return Crt; }
  // The console calls in order: "std <text>", "crt <text>" (writes in a row
  // joined), "color 15", "background 0", "read <key>", "move <column>,<row>",
  // "delete <row>".
  const std::vector<std::string>& Calls() const { return Log; }
  size_t KeysLeft() const;
  // For a test whose point is that keys stay unread.
  void AllowKeysLeft() { KeysMayStay = true; }

  // Writes to the stream fail from now on, as on a full disk.
  void FailWrites(OutputStream stream);
  void SetCursorRow(uint8_t row) { Row = row; }

  bool Open(OutputStream stream) override;
  bool Write(OutputStream stream, const char* text, uint16_t count) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  uint8_t CursorRow() override { return Row; }
  void MoveCursor(uint8_t column, uint8_t row) override;
  void DeleteRow() override;
  void SetTextColor(uint8_t color) override;
  void SetTextBackground(uint8_t color) override;

 private:
  std::vector<ScriptedKey> Keys;
  size_t NextKey = 0;
  bool ScanDue = false;
  int LinesWritten = 0;
  uint8_t Row = 1;
  std::string Standard;
  std::string Crt;
  std::vector<std::string> Log;
  bool StandardFails = false;
  bool CrtFails = false;
  bool KeysMayStay = false;
  HostConsole* Replaced;
};
