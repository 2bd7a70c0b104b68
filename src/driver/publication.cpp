#include "driver/publication.h"

#include "console/text_file.h"
#include "driver/options.h"
#include "masterenv/master_env.h"

namespace {

constinit EnvDescriptor Env = {};

using Flag = uint8_t OptionSet::*;
using TextField = ResultText DetectionTexts::*;

enum class Gate : uint8_t { Always, Set, Clear };

struct VariableRow {
  Flag Wanted;
  Flag Second;  // nullptr: no second condition
  Gate SecondGate;
  TextView Name;  // empty: the user's video variable name
  TextField Value;
  TextView Message;
};

constexpr VariableRow VariableRows[] = {
    {&OptionSet::VideoWanted, nullptr, Gate::Always, "", &DetectionTexts::VideoText,
     "Insufficient environment space for video-type DOS variable."},
    {&OptionSet::RowColWanted, nullptr, Gate::Always, "ROW", &DetectionTexts::RowText,
     "Insufficient environment space for row DOS variable."},
    {&OptionSet::RowColWanted, nullptr, Gate::Always, "COL", &DetectionTexts::ColText,
     "Insufficient environment space for column DOS variable."},
    {&OptionSet::SystemWanted, nullptr, Gate::Always, "SYS", &DetectionTexts::SysText,
     "Insufficient environment space for system-type DOS variable."},
    {&OptionSet::CpuWanted, nullptr, Gate::Always, "CPU", &DetectionTexts::CpuText,
     "Insufficient environment space for CPU-type DOS variable."},
    {&OptionSet::VersionWanted, &OptionSet::ShortVersionVar, Gate::Set, "VER",
     &DetectionTexts::VerText,
     "Insufficient environment space for shortened DOS-version DOS variable."},
    {&OptionSet::VersionWanted, &OptionSet::ShortVersionVar, Gate::Clear, "_DOSVER",
     &DetectionTexts::VerText, "Insufficient environment space for DOS-version DOS variable."},
    {&OptionSet::KeyboardWanted, nullptr, Gate::Always, "KBD", &DetectionTexts::KbdText,
     "Insufficient environment space for keyboard-type DOS variable."},
};

constexpr TextView InvalidNameMessage = "Invalid variable name.";
constexpr TextView TenvName = "TENV";
constexpr TextView TenvMessage =
    "Insufficient environment space for Total-environment-space DOS variable.";
constexpr TextView EnvName = "ENV";
constexpr TextView EnvMessage =
    "Insufficient environment space for Environment-space-free DOS variable.";
constexpr uint8_t EnvPasses = 3;
constexpr uint8_t RefreshPasses = 2;

bool RowApplies(const VariableRow& row) {
  if (Options.*row.Wanted == 0) {
    return false;
  }
  switch (row.SecondGate) {
    case Gate::Set:
      return Options.*row.Second != 0;
    case Gate::Clear:
      return Options.*row.Second == 0;
    case Gate::Always:
      break;
  }
  return true;
}

void ReportNoRoom(TextView message) {
  StdOutput.WriteLine();
  StdOutput.WriteLine(message);
}

void MeasureEnvFree(ResultText& text, uint16_t& errorlevel) {
  uint16_t free = EnvFree(Env);
  text.Clear();
  text.AppendDecimal(free);
  if (Options.ErrorlevelMode != 0 && Options.EnvFreeWanted != 0) {
    errorlevel = free;
  }
}

void MeasureEnvTotal(ResultText& text, uint16_t& errorlevel) {
  text.Clear();
  text.AppendDecimal(Env.Size);
  errorlevel = Env.Size;
}

// Each pass measures with the previous pass's entry in place; only the last
// write's outcome counts.
bool WriteEnvPasses(uint8_t passes, ResultText& text, uint16_t& errorlevel) {
  bool written = false;
  for (uint8_t pass = 0; pass < passes; ++pass) {
    MeasureEnvFree(text, errorlevel);
    written = SetEnvVar(Env, EnvName, text.View());
  }
  return written;
}

void PublishVariables(DetectionTexts& texts, uint16_t& errorlevel, TextView variableName) {
  for (const VariableRow& row : VariableRows) {
    if (!RowApplies(row)) {
      continue;
    }
    TextView name = row.Name.Length != 0 ? row.Name : variableName;
    if (!SetEnvVar(Env, name, (texts.*row.Value).View())) {
      ReportNoRoom(row.Message);
    }
  }
  if (Options.EnvTotalWanted != 0) {
    MeasureEnvTotal(texts.EnvTotalText, errorlevel);
    if (!SetEnvVar(Env, TenvName, texts.EnvTotalText.View())) {
      ReportNoRoom(TenvMessage);
    }
  }
  if (Options.EnvFreeWanted != 0 && !WriteEnvPasses(EnvPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvMessage);
  }
}

void DebugReport(uint16_t errorlevel) {
  FindMasterEnv(Env);
  if (Env.Segment != 0) {
    DumpEnv(Env);
  }
  if (Options.ErrorlevelMode != 0) {
    StdOutput.Write("Errorlevel = ");
    StdOutput.WriteDecimal(errorlevel);
    StdOutput.WriteLine();
  }
  StdOutput.WriteLine();
  StdOutput.WriteLine("Doserror = 0");
}

ResultText VariableName() {
  ResultText name;
  name.Assign(Options.CommandText.View());
  return name;
}

}  // namespace

// A shell reads an entry up to its first '=': A=B=VGACOLOR would give A the
// value B=VGACOLOR, and a name "=" an entry that no shell can reach.
bool CheckVariableName() {
  if (Options.ErrorlevelMode != 0 || Options.VideoWanted == 0 || VariableName().Find("=") < 0) {
    return true;
  }
  StdOutput.WriteLine(InvalidNameMessage);
  return false;
}

void PublishResults(DetectionTexts& texts, uint16_t& errorlevel) {
  FindMasterEnv(Env);
  if (Options.ErrorlevelMode != 0) {
    if (Options.EnvFreeWanted != 0) {
      MeasureEnvFree(texts.EnvFreeText, errorlevel);
    }
    if (Options.EnvTotalWanted != 0) {
      MeasureEnvTotal(texts.EnvTotalText, errorlevel);
    }
  } else {
    ResultText variableName = VariableName();
    if (Env.Segment != 0) {
      PublishVariables(texts, errorlevel, variableName.View());
    } else {
      StdOutput.WriteLine("Can't find master environment.");
    }
  }
  if (!GetEnvVar(Env, EnvName).Empty() &&
      !WriteEnvPasses(RefreshPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvMessage);
  }
  if (Options.DebugReport != 0) {
    DebugReport(errorlevel);
  }
}
