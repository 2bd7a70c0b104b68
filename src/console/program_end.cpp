// The program's two ends: the orderly one, and the run-time error report of an
// output that failed.
#include "console/text_file.h"
#include "hal/cold_code.h"
#include "hal/process_services.h"
#include "hal/program.h"

namespace {

struct FaultText {
  RunTimeFault Fault;
  TextView Text;
};

// Each text starts with the fault's number, written out here rather than
// converted at run time.
constexpr FaultText FaultTexts[] = {
    {RunTimeFault::WriteFailed, "101: write error"},
    {RunTimeFault::OpenFailed, "102: cannot open"},
    {RunTimeFault::NotOpen, "103: file not open"},
};

constexpr bool TextsStartWithTheirNumbers() {
  for (const FaultText& row : FaultTexts) {
    uint16_t number = 0;
    for (uint16_t i = 0; i < row.Text.Length && row.Text.Data[i] != ':'; ++i) {
      number = static_cast<uint16_t>(number * 10 + (row.Text.Data[i] - '0'));
    }
    if (number != static_cast<uint8_t>(row.Fault)) {
      return false;
    }
  }
  return true;
}
static_assert(TextsStartWithTheirNumbers());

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

COLD_CODE void RunTimeError(RunTimeFault fault, OutputStream stream) {
  // A file that failed once is not touched again: the report goes its own way.
  StdOutput = TextFile(OutputStream::Standard);
  CrtOut = TextFile(OutputStream::Crt);
  LongText report;
  report.Assign("Runtime error ");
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
