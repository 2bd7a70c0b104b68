#include "driver/options.h"

#include "base/upper_case.h"
#include "console/text_file.h"

// Zero until ParseOptions fills it; static storage needs no initialiser to run.
OptionSet Options;

namespace {

using enum OptionFlag;

struct FlagEffect {
  OptionFlag Field;
  uint8_t Value;
};

struct OptionRow {
  InlineText<7> Searched;
  InlineText<6> Deleted;
  uint8_t DeleteCount;
  FlagEffect Effects[3];
  uint8_t EffectCount;
  bool GivesRowCol = false;
};

// Later rows overwrite earlier ones: "+V" wins over "-V", and for every other
// pair the "-" form wins.
constexpr OptionRow OptionRows[] = {
    {.Searched = " EDEBUG",
     .Deleted = "EDEBUG",
     .DeleteCount = 6,
     .Effects = {{ErrorlevelDebug, 1}, {ErrorlevelMode, 1}, {DebugReport, 1}},
     .EffectCount = 3},
    {.Searched = " DEBUG ",
     .Deleted = "DEBUG",
     .DeleteCount = 5,
     .Effects = {{DebugReport, 1}},
     .EffectCount = 1},
    {.Searched = " -V ",
     .Deleted = "-V",
     .DeleteCount = 2,
     .Effects = {{VideoWanted, 0}, {RowColWanted, 0}},
     .EffectCount = 2},
    {.Searched = " +V ",
     .Deleted = "+V",
     .DeleteCount = 2,
     .Effects = {{VideoWanted, 1}, {RowColWanted, 1}},
     .EffectCount = 2},
    {.Searched = " +E ",
     .Deleted = "+E ",
     .DeleteCount = 2,
     .Effects = {{ErrorlevelMode, 1}},
     .EffectCount = 1},
    {.Searched = " -E ",
     .Deleted = "-E ",
     .DeleteCount = 2,
     .Effects = {{ErrorlevelMode, 0}},
     .EffectCount = 1},
    {.Searched = " +S ",
     .Deleted = "+S ",
     .DeleteCount = 2,
     .Effects = {{ShortNames, 1}},
     .EffectCount = 1},
    {.Searched = " -S ",
     .Deleted = "-S ",
     .DeleteCount = 2,
     .Effects = {{ShortNames, 0}},
     .EffectCount = 1},
    {.Searched = " +SYS ",
     .Deleted = "+SYS",
     .DeleteCount = 4,
     .Effects = {{SystemWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -SYS ",
     .Deleted = "-SYS",
     .DeleteCount = 4,
     .Effects = {{SystemWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +P ",
     .Deleted = "+P",
     .DeleteCount = 2,
     .Effects = {{PromptMonitor, 1}},
     .EffectCount = 1},
    {.Searched = " -P ",
     .Deleted = "-P",
     .DeleteCount = 2,
     .Effects = {{PromptMonitor, 0}},
     .EffectCount = 1},
    {.Searched = " +CPU ",
     .Deleted = "+CPU",
     .DeleteCount = 4,
     .Effects = {{CpuWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -CPU ",
     .Deleted = "-CPU",
     .DeleteCount = 4,
     .Effects = {{CpuWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +RC ",
     .Deleted = "+RC",
     .DeleteCount = 3,
     .Effects = {{RowColWanted, 1}},
     .EffectCount = 1,
     .GivesRowCol = true},
    {.Searched = " -RC ",
     .Deleted = "-RC",
     .DeleteCount = 3,
     .Effects = {{RowColWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +VER ",
     .Deleted = "+VER",
     .DeleteCount = 4,
     .Effects = {{VersionWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -VER ",
     .Deleted = "-VER",
     .DeleteCount = 4,
     .Effects = {{VersionWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +SV ",
     .Deleted = "+SV",
     .DeleteCount = 3,
     .Effects = {{ShortVersionVar, 1}},
     .EffectCount = 1},
    {.Searched = " -SV ",
     .Deleted = "-SV",
     .DeleteCount = 3,
     .Effects = {{ShortVersionVar, 0}},
     .EffectCount = 1},
    {.Searched = " +KBD ",
     .Deleted = "+KBD",
     .DeleteCount = 4,
     .Effects = {{KeyboardWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -KBD ",
     .Deleted = "-KBD",
     .DeleteCount = 4,
     .Effects = {{KeyboardWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +TENV ",
     .Deleted = "+TENV",
     .DeleteCount = 5,
     .Effects = {{EnvTotalWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -TENV ",
     .Deleted = "-TENV",
     .DeleteCount = 5,
     .Effects = {{EnvTotalWanted, 0}},
     .EffectCount = 1},
    {.Searched = " +ENV ",
     .Deleted = "+ENV",
     .DeleteCount = 4,
     .Effects = {{EnvFreeWanted, 1}},
     .EffectCount = 1},
    {.Searched = " -ENV ",
     .Deleted = "-ENV",
     .DeleteCount = 4,
     .Effects = {{EnvFreeWanted, 0}},
     .EffectCount = 1},
};

// Each message is ConflictStart and the row's Message, as one write.
constexpr TextView ConflictStart = "When using +E, ";

struct ConflictRow {
  OptionFlag Leading;
  OptionFlag AlsoLeading = None;
  OptionFlag Tested[8];
  uint8_t TestedCount;
  TextView Message;
};

constexpr ConflictRow ConflictRows[] = {
    {.Leading = EnvTotalWanted,
     .Tested = {VideoWanted, RowColWanted, PromptMonitor, SystemWanted, CpuWanted, VersionWanted,
                KeyboardWanted, EnvFreeWanted},
     .TestedCount = 8,
     .Message = "no other options are allowed with +TENV."},
    {.Leading = EnvFreeWanted,
     .Tested = {VideoWanted, RowColWanted, PromptMonitor, SystemWanted, CpuWanted, VersionWanted,
                KeyboardWanted},
     .TestedCount = 7,
     .Message = "no other options are allowed with +ENV."},
    {.Leading = KeyboardWanted,
     .Tested = {VideoWanted, RowColWanted, PromptMonitor, SystemWanted, CpuWanted, VersionWanted},
     .TestedCount = 6,
     .Message = "no other options are allowed with +KBD."},
    {.Leading = VersionWanted,
     .Tested = {VideoWanted, RowColWanted, PromptMonitor, SystemWanted, CpuWanted},
     .TestedCount = 5,
     .Message = "no other options are allowed with +VER."},
    {.Leading = SystemWanted,
     .AlsoLeading = CpuWanted,
     .Tested = {VideoWanted, RowColWanted, PromptMonitor},
     .TestedCount = 3,
     .Message = "video-adapter/row/col detection is not allowed with +SYS or +CPU."},
};

void SetDefaults(OptionSet& options) {
  options.DebugReport = 0;
  options.ErrorlevelDebug = 0;
  options.VideoWanted = 1;
  options.SystemWanted = 0;
  options.CpuWanted = 0;
  options.RowColWanted = 1;
  options.ErrorlevelMode = 0;
  options.ShortNames = 0;
  options.PromptMonitor = 0;
  options.VersionWanted = 0;
  options.ShortVersionVar = 0;
  options.KeyboardWanted = 0;
  options.EnvFreeWanted = 0;
  options.EnvTotalWanted = 0;
  options.CommandText.Clear();
}

void BuildCommandText(LineText& text, const ArgumentSource& arguments) {
  text.Assign(" ");
  uint8_t count = arguments.Count();
  for (uint8_t index = 1; index <= count; ++index) {
    LongText argument;
    arguments.Read(index, argument);
    text.Append(UpperCase(argument.View()).View());
    text.Append(' ');
  }
}

void RemoveBlanks(LineText& text) {
  for (int16_t at = text.Find(" "); at >= 0; at = text.Find(" ")) {
    text.Delete(static_cast<uint16_t>(at), 1);
  }
}

bool AnyDetectionBesideVideo(const OptionSet& options) {
  return options.SystemWanted != 0 || options.CpuWanted != 0 || options.VersionWanted != 0 ||
         options.KeyboardWanted != 0 || options.EnvFreeWanted != 0 || options.EnvTotalWanted != 0;
}

void ApplyConflictRules(OptionSet& options) {
  for (const ConflictRow& row : ConflictRows) {
    bool leads = FlagOf(options, row.Leading) != 0 ||
                 (row.AlsoLeading != None && FlagOf(options, row.AlsoLeading) != 0);
    if (!leads) {
      continue;
    }
    bool anyOn = false;
    for (uint8_t i = 0; i < row.TestedCount; ++i) {
      anyOn = anyOn || FlagOf(options, row.Tested[i]) != 0;
      FlagOf(options, row.Tested[i]) = 0;
    }
    if (anyOn) {
      LongText message;
      message.Assign("\r\n");
      message.Append(ConflictStart);
      message.Append(row.Message);
      message.Append("\r\n");
      CrtOut.WriteLine(message.View());
    }
    return;
  }
}

}  // namespace

bool HelpRequested(const ArgumentSource& arguments) {
  if (arguments.Count() == 0) {
    return true;
  }
  LongText only;
  arguments.Read(1, only);
  return arguments.Count() == 1 && only.Equals("/?");
}

bool NoPauseRequested(const ArgumentSource& arguments) {
  if (arguments.Count() == 0) {
    return false;
  }
  LongText first;
  arguments.Read(1, first);
  return UpperCase(first.View()).Equals("NP");
}

void ParseOptions(OptionSet& options, const ArgumentSource& arguments) {
  SetDefaults(options);
  bool rowColGiven = false;
  BuildCommandText(options.CommandText, arguments);

  for (const OptionRow& row : OptionRows) {
    if (options.CommandText.Find(row.Searched) < 0) {
      continue;
    }
    for (uint8_t i = 0; i < row.EffectCount; ++i) {
      FlagOf(options, row.Effects[i].Field) = row.Effects[i].Value;
    }
    rowColGiven = rowColGiven || row.GivesRowCol;
    int16_t at = options.CommandText.Find(row.Deleted);
    if (at >= 0) {
      options.CommandText.Delete(static_cast<uint16_t>(at), row.DeleteCount);
    }
  }
  RemoveBlanks(options.CommandText);

  // No name given: nothing to store the video type under.
  if (options.VideoWanted != 0 && options.CommandText.Empty() &&
      (options.ErrorlevelMode == 0 || AnyDetectionBesideVideo(options))) {
    options.VideoWanted = 0;
    if (!rowColGiven) {
      options.RowColWanted = 0;
    }
  }
  if (options.ErrorlevelMode != 0) {
    ApplyConflictRules(options);
  }
  if (options.VideoWanted == 0) {
    options.PromptMonitor = 0;
  }
}
