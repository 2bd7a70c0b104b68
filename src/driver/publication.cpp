// The findings published: variables in the master environment or the
// errorlevel, the ENV refresh, and the DEBUG report.
#include "driver/publication.h"

#include <stddef.h>

#include "console/text_file.h"
#include "driver/options.h"
#include "hal/cold_code.h"
#include "masterenv/master_env.h"

namespace {

constinit EnvDescriptor Env = {};

// A result text by its place in the DetectionTexts: a member pointer would
// cost four bytes a row in the DOS program.
using TextField = uint8_t;

const ResultText& TextAt(const DetectionTexts& texts, TextField field) {
  return *reinterpret_cast<const ResultText*>(reinterpret_cast<const uint8_t*>(&texts) + field);
}

enum class Gate : uint8_t { Always, Set, Clear };

// Each message is NoRoomStart, the row's NoRoomFor, then NoRoomEnd:
// "Insufficient environment space for row DOS variable."
constexpr TextView NoRoomStart = "Insufficient environment space for ";
constexpr TextView NoRoomEnd = " DOS variable.";

struct VariableRow {
  OptionFlag Wanted;
  OptionFlag Second = OptionFlag::None;
  Gate SecondGate = Gate::Always;
  InlineText<7> Name;  // empty: the user's video variable name
  TextField Value;
  TextView NoRoomFor;
};

constexpr VariableRow VariableRows[] = {
    {.Wanted = OptionFlag::VideoWanted,
     .Name = "",
     .Value = offsetof(DetectionTexts, VideoText),
     .NoRoomFor = "video-type"},
    {.Wanted = OptionFlag::RowColWanted,
     .Name = "ROW",
     .Value = offsetof(DetectionTexts, RowText),
     .NoRoomFor = "row"},
    {.Wanted = OptionFlag::RowColWanted,
     .Name = "COL",
     .Value = offsetof(DetectionTexts, ColText),
     .NoRoomFor = "column"},
    {.Wanted = OptionFlag::SystemWanted,
     .Name = "SYS",
     .Value = offsetof(DetectionTexts, SysText),
     .NoRoomFor = "system-type"},
    {.Wanted = OptionFlag::CpuWanted,
     .Name = "CPU",
     .Value = offsetof(DetectionTexts, CpuText),
     .NoRoomFor = "CPU-type"},
    {.Wanted = OptionFlag::VersionWanted,
     .Second = OptionFlag::ShortVersionVar,
     .SecondGate = Gate::Set,
     .Name = "VER",
     .Value = offsetof(DetectionTexts, VerText),
     .NoRoomFor = "shortened DOS-version"},
    {.Wanted = OptionFlag::VersionWanted,
     .Second = OptionFlag::ShortVersionVar,
     .SecondGate = Gate::Clear,
     .Name = "_DOSVER",
     .Value = offsetof(DetectionTexts, VerText),
     .NoRoomFor = "DOS-version"},
    {.Wanted = OptionFlag::KeyboardWanted,
     .Name = "KBD",
     .Value = offsetof(DetectionTexts, KbdText),
     .NoRoomFor = "keyboard-type"},
};

constexpr TextView InvalidNameMessage = "Invalid variable name.";
constexpr TextView TenvName = "TENV";
constexpr TextView TenvNoRoomFor = "Total-environment-space";
constexpr TextView EnvName = "ENV";
constexpr TextView EnvNoRoomFor = "Environment-space-free";
constexpr uint8_t EnvPasses = 3;
constexpr uint8_t RefreshPasses = 2;

bool RowApplies(const VariableRow& row) {
  if (FlagOf(Options, row.Wanted) == 0) {
    return false;
  }
  switch (row.SecondGate) {
    case Gate::Set:
      return FlagOf(Options, row.Second) != 0;
    case Gate::Clear:
      return FlagOf(Options, row.Second) == 0;
    case Gate::Always:
      break;
  }
  return true;
}

COLD_CODE void ReportNoRoom(TextView what) {
  StdOutput.WriteLine();
  StdOutput.Write(NoRoomStart);
  StdOutput.Write(what);
  StdOutput.WriteLine(NoRoomEnd);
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
    if (!SetEnvVar(Env, name, TextAt(texts, row.Value).View())) {
      ReportNoRoom(row.NoRoomFor);
    }
  }
  if (Options.EnvTotalWanted != 0) {
    MeasureEnvTotal(texts.EnvTotalText, errorlevel);
    if (!SetEnvVar(Env, TenvName, texts.EnvTotalText.View())) {
      ReportNoRoom(TenvNoRoomFor);
    }
  }
  if (Options.EnvFreeWanted != 0 && !WriteEnvPasses(EnvPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvNoRoomFor);
  }
}

COLD_CODE void WriteEnvPiece(TextView piece, bool entryEnds) {
  StdOutput.Write(piece);
  if (entryEnds) {
    StdOutput.WriteLine();
  }
}

// The master environment as it stands, one entry a line, then its free bytes.
COLD_CODE void ListEnv(EnvDescriptor env) {
  StdOutput.WriteLine();
  WalkEnv(env, WriteEnvPiece);
  StdOutput.WriteLine();
  StdOutput.Write("Bytes free: ");
  StdOutput.WriteDecimal(EnvFree(env));
  StdOutput.WriteLine();
}

COLD_CODE void DebugReport(uint16_t errorlevel) {
  FindMasterEnv(Env);
  if (Env.Segment != 0) {
    ListEnv(Env);
  }
  if (Options.ErrorlevelMode != 0) {
    StdOutput.Write("Errorlevel = ");
    StdOutput.WriteDecimal(errorlevel);
    StdOutput.WriteLine();
  }
  StdOutput.WriteLine();
  StdOutput.WriteLine("Doserror = 0");
}

COLD_CODE void ReportInvalidName() {
  StdOutput.WriteLine(InvalidNameMessage);
}

COLD_CODE void ReportNoMasterEnv() {
  StdOutput.WriteLine("Can't find master environment.");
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
  ReportInvalidName();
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
      ReportNoMasterEnv();
    }
  }
  if (!GetEnvVar(Env, EnvName).Empty() &&
      !WriteEnvPasses(RefreshPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvNoRoomFor);
  }
  if (Options.DebugReport != 0) {
    DebugReport(errorlevel);
  }
}
