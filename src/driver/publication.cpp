// The findings published: variables in the master environment or the
// errorlevel, the ENV refresh, and the DEBUG report.
#include "driver/publication.h"

#include <stddef.h>

#include "base/text_pool.h"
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

// Each message is NoRoomStart, a text of NoRoomFor, then NoRoomEnd:
// "Insufficient environment space for row DOS variable."
constexpr TextView NoRoomStart = "Insufficient environment space for ";
constexpr TextView NoRoomEnd = " DOS variable.";

// The names of the rows below, each once ("VER" in "_DOSVER").
constexpr char VariableNames[] = "ROWCOLSYSCPU_DOSVERKBD";

// A place and a length in VariableNames; none: the user's video variable name.
struct VariableName {
  uint8_t At;
  uint8_t Length;

  template <uint16_t Size>
  // NOLINTNEXTLINE(google-explicit-constructor): reads like the name it stands for.
  consteval VariableName(const char (&name)[Size])
      : At(PlaceInPool(VariableNames, name)), Length(Size - 1) {}
};

struct VariableRow {
  OptionFlag Wanted;
  OptionFlag Second = OptionFlag::None;
  Gate SecondGate = Gate::Always;
  VariableName Name;
  TextField Value;
};

constexpr VariableRow VariableRows[] = {
    {.Wanted = OptionFlag::VideoWanted, .Name = "", .Value = offsetof(DetectionTexts, VideoText)},
    {.Wanted = OptionFlag::RowColWanted, .Name = "ROW", .Value = offsetof(DetectionTexts, RowText)},
    {.Wanted = OptionFlag::RowColWanted, .Name = "COL", .Value = offsetof(DetectionTexts, ColText)},
    {.Wanted = OptionFlag::SystemWanted, .Name = "SYS", .Value = offsetof(DetectionTexts, SysText)},
    {.Wanted = OptionFlag::CpuWanted, .Name = "CPU", .Value = offsetof(DetectionTexts, CpuText)},
    {.Wanted = OptionFlag::VersionWanted,
     .Second = OptionFlag::ShortVersionVar,
     .SecondGate = Gate::Set,
     .Name = "VER",
     .Value = offsetof(DetectionTexts, VerText)},
    {.Wanted = OptionFlag::VersionWanted,
     .Second = OptionFlag::ShortVersionVar,
     .SecondGate = Gate::Clear,
     .Name = "_DOSVER",
     .Value = offsetof(DetectionTexts, VerText)},
    {.Wanted = OptionFlag::KeyboardWanted,
     .Name = "KBD",
     .Value = offsetof(DetectionTexts, KbdText)},
};

constexpr uint8_t VariableRowCount = sizeof(VariableRows) / sizeof(VariableRows[0]);
constexpr uint8_t TenvNoRoom = VariableRowCount;
constexpr uint8_t EnvNoRoom = VariableRowCount + 1;

// What each message names: the variable of the row at the same place in
// VariableRows, then TENV and ENV. A table of its own, which only the cold
// report reads.
constexpr TextView NoRoomFor[] = {"video-type",
                                  "row",
                                  "column",
                                  "system-type",
                                  "CPU-type",
                                  "shortened DOS-version",
                                  "DOS-version",
                                  "keyboard-type",
                                  "Total-environment-space",
                                  "Environment-space-free"};
static_assert(sizeof(NoRoomFor) / sizeof(NoRoomFor[0]) == EnvNoRoom + 1);

constexpr TextView InvalidNameMessage = "Invalid variable name.";
constexpr TextView TenvName = "TENV";
constexpr TextView EnvName = "ENV";
constexpr uint8_t EnvPasses = 3;
constexpr uint8_t RefreshPasses = 2;

bool RowApplies(const VariableRow& row) {
  if (FlagOf(Options, row.Wanted) == 0) {
    return false;
  }
  if (row.SecondGate == Gate::Always) {
    return true;
  }
  return (FlagOf(Options, row.Second) != 0) == (row.SecondGate == Gate::Set);
}

COLD_CODE void ReportNoRoom(uint8_t what) {
  StdOutput.WriteLine();
  StdOutput.Write(NoRoomStart);
  StdOutput.Write(NoRoomFor[what]);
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

// Out of line: both modes measure it.
[[gnu::noinline]] void MeasureEnvTotal(ResultText& text, uint16_t& errorlevel) {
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
  for (uint8_t place = 0; place < VariableRowCount; ++place) {
    const VariableRow& row = VariableRows[place];
    if (!RowApplies(row)) {
      continue;
    }
    TextView name = row.Name.Length != 0 ? TextView(VariableNames + row.Name.At, row.Name.Length)
                                         : variableName;
    if (!SetEnvVar(Env, name, TextAt(texts, row.Value).View())) {
      ReportNoRoom(place);
    }
  }
  if (Options.EnvTotalWanted != 0) {
    MeasureEnvTotal(texts.EnvTotalText, errorlevel);
    if (!SetEnvVar(Env, TenvName, texts.EnvTotalText.View())) {
      ReportNoRoom(TenvNoRoom);
    }
  }
  if (Options.EnvFreeWanted != 0 && !WriteEnvPasses(EnvPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvNoRoom);
  }
}

// Not marked cold: ListEnv alone passes it, and it is folded into ListEnv's
// walk of the block, cold with it; a mark would keep it a function apart.
void WriteEnvPiece(TextView piece, bool entryEnds) {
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

// The video variable's name: the leftover text, cut as a result text is. A
// view, not a copy: a copy is a 21-byte record on the stack.
TextView VariableName() {
  TextView name = Options.CommandText.View();
  if (name.Length > ResultText::MaxLength()) {
    name.Length = ResultText::MaxLength();
  }
  return name;
}

}  // namespace

// A shell reads an entry up to its first '=': A=B=VGACOLOR would give A the
// value B=VGACOLOR, and a name "=" an entry that no shell can reach.
bool CheckVariableName() {
  if (Options.ErrorlevelMode != 0 || Options.VideoWanted == 0) {
    return true;
  }
  // An '=' past the name's length is cut off with the rest.
  int16_t equals = Options.CommandText.Find("=");
  if (equals < 0 || equals >= ResultText::MaxLength()) {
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
    if (Env.Segment != 0) {
      PublishVariables(texts, errorlevel, VariableName());
    } else {
      ReportNoMasterEnv();
    }
  }
  if (HasEnvValue(Env, EnvName) && !WriteEnvPasses(RefreshPasses, texts.EnvFreeText, errorlevel)) {
    ReportNoRoom(EnvNoRoom);
  }
  if (Options.DebugReport != 0) {
    DebugReport(errorlevel);
  }
}
