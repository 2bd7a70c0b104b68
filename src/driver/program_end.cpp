// The program's two ends: the orderly one, and the run-time error report of an
// output that failed.
#include "console/text_file.h"
#include "hal/process_services.h"
#include "hal/program.h"

namespace {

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
