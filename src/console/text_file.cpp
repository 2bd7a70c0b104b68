// The standard Output and CrtOut, every write checked.
#include "console/text_file.h"

// Passes text to ConsoleServices for the two output streams and turns each failure into a run-time
// error. Both objects start closed, so Open has to come before a write, flush or close.
// RunTimeError does not return, so the code after a check runs only when the check passed.
constinit TextFile StdOutput(OutputStream::Standard);
constinit TextFile CrtOut(OutputStream::Crt);

namespace {

constexpr TextView LineEnd("\r\n", 2);

}  // namespace

void TextFile::Open() {
  if (!ConsoleServices::OpenOutput(Stream)) {
    RunTimeError(RunTimeFault::OpenFailed, Stream);
  }
  Opened = 1;
}

void TextFile::Close() {
  if (Opened == 0) {
    RunTimeError(RunTimeFault::NotOpen, Stream);
  }
  Opened = 0;
  if (!ConsoleServices::CloseOutput(Stream)) {
    RunTimeError(RunTimeFault::WriteFailed, Stream);
  }
}

void TextFile::Write(TextView text) {
  if (Opened == 0) {
    RunTimeError(RunTimeFault::NotOpen, Stream);
  }
  if (!ConsoleServices::WriteOutput(Stream, text.Data, text.Length)) {
    RunTimeError(RunTimeFault::WriteFailed, Stream);
  }
}

// An empty text still makes a write of length 0 before the line end.
void TextFile::WriteLine(TextView text) {
  Write(text);
  Write(LineEnd);
}

void TextFile::WriteDecimal(uint16_t value) {
  ResultText digits;
  digits.AppendDecimal(value);
  Write(digits.View());
}

void TextFile::Flush() {
  if (Opened == 0) {
    RunTimeError(RunTimeFault::NotOpen, Stream);
  }
  if (!ConsoleServices::FlushOutput(Stream)) {
    RunTimeError(RunTimeFault::WriteFailed, Stream);
  }
}
