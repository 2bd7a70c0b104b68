#include "console/text_file.h"

#include "hal/process_services.h"

constinit TextFile StdOutput(OutputStream::Standard);
constinit TextFile CrtOut(OutputStream::Crt);

namespace {

constexpr TextView LineEnd("\r\n", 2);

struct FaultText {
  RunTimeFault Fault;
  TextView Text;
};

constexpr FaultText FaultTexts[] = {
    {RunTimeFault::WriteFailed, "write error"},
    {RunTimeFault::OpenFailed, "cannot open"},
    {RunTimeFault::NotOpen, "file not open"},
};

TextView StreamName(OutputStream stream) {
  return stream == OutputStream::Standard ? TextView("standard output") : TextView("console");
}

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

void TextFile::WriteLine(TextView text) {
  Write(text);
  Write(LineEnd);
}

void TextFile::WriteDecimal(uint32_t value) {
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

void EndProgram(uint8_t exitCode) {
  if (CrtOut.IsOpen()) {
    CrtOut.Close();
  }
  if (StdOutput.IsOpen()) {
    StdOutput.Close();
  }
  ProcessServices::Exit(exitCode);
}

void RunTimeError(RunTimeFault fault, OutputStream stream) {
  // A file that failed once is not touched again: the report goes its own way.
  StdOutput = TextFile(OutputStream::Standard);
  CrtOut = TextFile(OutputStream::Crt);
  LongText report;
  report.Assign("Runtime error ");
  report.AppendDecimal(static_cast<uint8_t>(fault));
  report.Append(": ");
  for (const FaultText& row : FaultTexts) {
    if (row.Fault == fault) {
      report.Append(row.Text);
    }
  }
  report.Append(" on the ");
  report.Append(StreamName(stream));
  report.Append('.');
  ProcessServices::ReportFatal(report.View());
  ProcessServices::Exit(static_cast<uint8_t>(fault));
}
