#include "driver/options.h"

#include "console/text_file.h"
#include "driver/upper_case.h"

// Zero until ParseOptions fills it; static storage needs no initialiser to run.
OptionSet Options;

namespace {

using Flag = uint8_t OptionSet::*;

struct FlagEffect {
  Flag Field;
  uint8_t Value;
};

struct OptionRow {
  TextView Searched;
  TextView Deleted;
  uint8_t DeleteCount;
  FlagEffect Effects[3];
  uint8_t EffectCount;
  bool GivesRowCol;
};

// Later rows overwrite earlier ones: "+V" wins over "-V", and for every other
// pair the "-" form wins.
constexpr OptionRow OptionRows[] = {
    {" EDEBUG",
     "EDEBUG",
     6,
     {{&OptionSet::ErrorlevelDebug, 1},
      {&OptionSet::ErrorlevelMode, 1},
      {&OptionSet::DebugReport, 1}},
     3,
     false},
    {" DEBUG ", "DEBUG", 5, {{&OptionSet::DebugReport, 1}}, 1, false},
    {" -V ", "-V", 2, {{&OptionSet::VideoWanted, 0}, {&OptionSet::RowColWanted, 0}}, 2, false},
    {" +V ", "+V", 2, {{&OptionSet::VideoWanted, 1}, {&OptionSet::RowColWanted, 1}}, 2, false},
    {" +E ", "+E ", 2, {{&OptionSet::ErrorlevelMode, 1}}, 1, false},
    {" -E ", "-E ", 2, {{&OptionSet::ErrorlevelMode, 0}}, 1, false},
    {" +S ", "+S ", 2, {{&OptionSet::ShortNames, 1}}, 1, false},
    {" -S ", "-S ", 2, {{&OptionSet::ShortNames, 0}}, 1, false},
    {" +SYS ", "+SYS", 4, {{&OptionSet::SystemWanted, 1}}, 1, false},
    {" -SYS ", "-SYS", 4, {{&OptionSet::SystemWanted, 0}}, 1, false},
    {" +P ", "+P", 2, {{&OptionSet::PromptMonitor, 1}}, 1, false},
    {" -P ", "-P", 2, {{&OptionSet::PromptMonitor, 0}}, 1, false},
    {" +CPU ", "+CPU", 4, {{&OptionSet::CpuWanted, 1}}, 1, false},
    {" -CPU ", "-CPU", 4, {{&OptionSet::CpuWanted, 0}}, 1, false},
    {" +RC ", "+RC", 3, {{&OptionSet::RowColWanted, 1}}, 1, true},
    {" -RC ", "-RC", 3, {{&OptionSet::RowColWanted, 0}}, 1, false},
    {" +VER ", "+VER", 4, {{&OptionSet::VersionWanted, 1}}, 1, false},
    {" -VER ", "-VER", 4, {{&OptionSet::VersionWanted, 0}}, 1, false},
    {" +SV ", "+SV", 3, {{&OptionSet::ShortVersionVar, 1}}, 1, false},
    {" -SV ", "-SV", 3, {{&OptionSet::ShortVersionVar, 0}}, 1, false},
    {" +KBD ", "+KBD", 4, {{&OptionSet::KeyboardWanted, 1}}, 1, false},
    {" -KBD ", "-KBD", 4, {{&OptionSet::KeyboardWanted, 0}}, 1, false},
    {" +TENV ", "+TENV", 5, {{&OptionSet::EnvTotalWanted, 1}}, 1, false},
    {" -TENV ", "-TENV", 5, {{&OptionSet::EnvTotalWanted, 0}}, 1, false},
    {" +ENV ", "+ENV", 4, {{&OptionSet::EnvFreeWanted, 1}}, 1, false},
    {" -ENV ", "-ENV", 4, {{&OptionSet::EnvFreeWanted, 0}}, 1, false},
};

struct ConflictRow {
  Flag Leading;
  Flag AlsoLeading;  // nullptr when one flag leads
  Flag Tested[8];
  uint8_t TestedCount;
  TextView Message;
};

constexpr ConflictRow ConflictRows[] = {
    {&OptionSet::EnvTotalWanted,
     nullptr,
     {&OptionSet::VideoWanted, &OptionSet::RowColWanted, &OptionSet::PromptMonitor,
      &OptionSet::SystemWanted, &OptionSet::CpuWanted, &OptionSet::VersionWanted,
      &OptionSet::KeyboardWanted, &OptionSet::EnvFreeWanted},
     8,
     "When using +E, no other options are allowed with +TENV."},
    {&OptionSet::EnvFreeWanted,
     nullptr,
     {&OptionSet::VideoWanted, &OptionSet::RowColWanted, &OptionSet::PromptMonitor,
      &OptionSet::SystemWanted, &OptionSet::CpuWanted, &OptionSet::VersionWanted,
      &OptionSet::KeyboardWanted},
     7,
     "When using +E, no other options are allowed with +ENV."},
    {&OptionSet::KeyboardWanted,
     nullptr,
     {&OptionSet::VideoWanted, &OptionSet::RowColWanted, &OptionSet::PromptMonitor,
      &OptionSet::SystemWanted, &OptionSet::CpuWanted, &OptionSet::VersionWanted},
     6,
     "When using +E, no other options are allowed with +KBD."},
    {&OptionSet::VersionWanted,
     nullptr,
     {&OptionSet::VideoWanted, &OptionSet::RowColWanted, &OptionSet::PromptMonitor,
      &OptionSet::SystemWanted, &OptionSet::CpuWanted},
     5,
     "When using +E, no other options are allowed with +VER."},
    {&OptionSet::SystemWanted,
     &OptionSet::CpuWanted,
     {&OptionSet::VideoWanted, &OptionSet::RowColWanted, &OptionSet::PromptMonitor},
     3,
     "When using +E, video-adapter/row/col detection is not allowed with +SYS or +CPU."},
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
    bool leads =
        options.*row.Leading != 0 || (row.AlsoLeading != nullptr && options.*row.AlsoLeading != 0);
    if (!leads) {
      continue;
    }
    bool anyOn = false;
    for (uint8_t i = 0; i < row.TestedCount; ++i) {
      anyOn = anyOn || options.*row.Tested[i] != 0;
      options.*row.Tested[i] = 0;
    }
    if (anyOn) {
      LongText message;
      message.Assign("\r\n");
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
      options.*row.Effects[i].Field = row.Effects[i].Value;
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
