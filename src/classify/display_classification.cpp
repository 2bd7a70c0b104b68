#include "base/option_set.h"
#include "classify/classify.h"
#include "classify/display_tables.h"
#include "console/text_file.h"
#include "hal/console_services.h"
#include "probe/probe_state.h"

namespace {

const DisplayRow* FindRow(const DisplayRow* rows, uint8_t count, uint16_t key) {
  for (uint8_t i = 0; i < count; ++i) {
    if (rows[i].Key == key) {
      return &rows[i];
    }
  }
  return nullptr;
}

const DisplayRow* DccRow(uint8_t code) {
  const DisplayRow* row = FindRow(DccRows, DccRowCount, code);
  return row != nullptr ? row : &DccOtherRow;
}

const DisplayRow* AdapterRow(uint8_t code) {
  if (code == MdaDisplayCode) {
    return FindRow(HerculesRows, HerculesRowCount, ProbeState.HerculesKind);
  }
  const DisplayRow* row = FindRow(AdapterMcgaRows, AdapterMcgaRowCount, code);
  return row != nullptr ? row : DccRow(code);
}

void ApplyRow(const DisplayRow* row, ResultText& videoText, uint16_t& errorlevel, bool shortNames) {
  if (row == nullptr) {
    return;
  }
  // Only a CGA asks for its monitor, and only when told to.
  if (row->Code == CgaColorCode && Options.PromptMonitor != 0 && AskCgaMonitor() == 'S') {
    row = &CgaSingleColorRow;
  }
  videoText.Assign(shortNames ? row->ShortName : row->LongName);
  errorlevel = row->Code;
}

}  // namespace

char AskCgaMonitor() {
  StdOutput.WriteLine();
  StdOutput.WriteLine("      (M)ULTI COLOR MONITOR");
  StdOutput.WriteLine("      (S)INGLE COLOR MONITOR");
  StdOutput.WriteLine();
  StdOutput.Write("WHICH TYPE OF MONITOR DO YOU HAVE? >");
  StdOutput.Flush();
  char answer;
  do {
    answer = UpperCaseChar(static_cast<char>(ConsoleServices::ReadKey()));
  } while (answer != 'M' && answer != 'S');
  StdOutput.WriteLine(TextView(&answer, 1));
  StdOutput.WriteLine();
  return answer;
}

void ClassifyDisplay(ResultText& videoText, ResultText& rowText, ResultText& colText,
                     ResultText& sysText, ResultText& cpuText, ResultText& verText,
                     ResultText& kbdText, uint16_t& errorlevel, bool shortNames) {
  if (ProbeState.HasDcc != 0) {
    ApplyRow(DccRow(ProbeState.ActiveDisplay), videoText, errorlevel, shortNames);
  } else if (ProbeState.Is3270 != 0) {
    ApplyRow(FindRow(Rows3270, Row3270Count, ProbeState.Display3270), videoText, errorlevel,
             shortNames);
  } else if (ProbeState.ConvertibleDisplay != 0) {
    ApplyRow(FindRow(ConvertibleRows, ConvertibleRowCount, ProbeState.ConvertibleDisplay),
             videoText, errorlevel, shortNames);
  } else {
    ApplyRow(AdapterRow(ProbeState.ActiveDisplay), videoText, errorlevel, shortNames);
  }
  if (Options.VideoWanted == 0) {
    errorlevel = 0;
  }
  ClassifyRowsCols(rowText, colText, errorlevel);
  ClassifySystem(sysText, errorlevel);
  ClassifyCpu(cpuText, errorlevel);
  ClassifyDosVersion(verText, errorlevel);
  ClassifyKeyboard(kbdText, errorlevel);
}
