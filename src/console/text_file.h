// The two text outputs of the run. Every write is checked; an input/output
// error ends the program with the run-time error report (RunTimeError).
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"
#include "hal/console_services.h"

class TextFile {
 public:
  explicit constexpr TextFile(OutputStream stream) : Stream(stream) {}

  void Open();
  void Close();
  bool IsOpen() const { return Opened != 0; }
  void Write(TextView text);
  void Write(char character) { Write(TextView(&character, 1)); }
  void WriteLine(TextView text);
  void WriteLine() { WriteLine(TextView()); }
  void WriteDecimal(uint16_t value);
  void Flush();

 private:
  OutputStream Stream;
  uint8_t Opened = 0;
};

// Run-time errors that end the program, numbered as the old DOS run-times did;
// the number is the exit code.
enum class RunTimeFault : uint8_t {
  WriteFailed = 101,
  NotOpen = 103,
  OpenFailed = 102,
};

// Reports the fault on the stream and exits with its number; touches neither
// output file again.
[[noreturn]] void RunTimeError(RunTimeFault fault, OutputStream stream);

extern TextFile StdOutput;
extern TextFile CrtOut;
