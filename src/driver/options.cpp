// The command line to the option set: the option table, the no-name rule and
// the errorlevel conflict rules; the NP and help tests.
#include "driver/options.h"

#include "base/text_pool.h"
#include "base/upper_case.h"
#include "console/text_file.h"
#include "hal/cold_code.h"

// Zero until ParseOptions fills it: constant, so no initialiser runs.
constinit OptionSet Options = {};

namespace {

using enum OptionFlag;

// A set of the one-byte flags, a bit for each by its place in the OptionSet.
using FlagSet = uint16_t;

template <typename... Flags>
constexpr FlagSet FlagsOf(Flags... flags) {
  return static_cast<FlagSet>(((1U << static_cast<uint8_t>(flags)) | ...));
}

static_assert(static_cast<uint8_t>(EnvTotalWanted) < sizeof(FlagSet) * 8);

void SetFlags(OptionSet& options, FlagSet flags, uint8_t value) {
  for (uint8_t flag = 0; flags != 0; ++flag, flags = static_cast<FlagSet>(flags >> 1)) {
    if ((flags & 1) != 0) {
      FlagOf(options, static_cast<OptionFlag>(flag)) = value;
    }
  }
}

bool AnyFlagOn(const OptionSet& options, FlagSet flags) {
  for (uint8_t flag = 0; flags != 0; ++flag, flags = static_cast<FlagSet>(flags >> 1)) {
    if ((flags & 1) != 0 && FlagOf(options, static_cast<OptionFlag>(flag)) != 0) {
      return true;
    }
  }
  return false;
}

// Every row's searched text, each a word with a blank before it and (but for
// EDEBUG) after it; the blank between two words serves both.
constexpr char OptionWords[] =
    " EDEBUG DEBUG -V +V +E -E +S -S +SYS -SYS +P -P +CPU -CPU +RC -RC +VER -VER +SV -SV +KBD -KBD "
    "+TENV -TENV +ENV -ENV ";

// What a row deletes once its option is found: the option's word, at the
// first place the text holds it, and for a few rows the word only where a
// blank follows it (the blank stays).
enum class Deletion : uint8_t { Word, WordBeforeBlank };

// A row's deletion, kept in the bit of its flag set that names no flag.
constexpr FlagSet WordBeforeBlankMark = 1U << 15;
static_assert(FlagsOf(EnvTotalWanted) < WordBeforeBlankMark);

// "+RC" is the one word that sets RowColWanted alone.
constexpr FlagSet RowColOnly = FlagsOf(RowColWanted);

// The table is read once a run, and each byte of a row counts 26 times in the
// program: the searched text is a place and a length in OptionWords. A word
// that starts with "-" clears its flags, every other one sets them.
struct OptionRow {
  FlagSet SetsAndMark;
  uint8_t SearchedAt;
  uint8_t SearchedLength;
};

using enum Deletion;

template <uint16_t Size>
consteval OptionRow Row(const char (&searched)[Size], FlagSet sets, Deletion deletes = Word) {
  return {static_cast<FlagSet>(sets | (deletes == WordBeforeBlank ? WordBeforeBlankMark : 0)),
          PlaceInPool(OptionWords, searched), Size - 1};
}

// Later rows overwrite earlier ones: "+V" wins over "-V", and for every other
// pair the "-" form wins.
// clang-format off
constexpr OptionRow OptionRows[] = {
    Row(" EDEBUG", FlagsOf(ErrorlevelDebug, ErrorlevelMode, DebugReport)),
    Row(" DEBUG ", FlagsOf(DebugReport)),
    Row(" -V ",    FlagsOf(VideoWanted, RowColWanted)),
    Row(" +V ",    FlagsOf(VideoWanted, RowColWanted)),
    Row(" +E ",    FlagsOf(ErrorlevelMode), WordBeforeBlank),
    Row(" -E ",    FlagsOf(ErrorlevelMode), WordBeforeBlank),
    Row(" +S ",    FlagsOf(ShortNames), WordBeforeBlank),
    Row(" -S ",    FlagsOf(ShortNames), WordBeforeBlank),
    Row(" +SYS ",  FlagsOf(SystemWanted)),
    Row(" -SYS ",  FlagsOf(SystemWanted)),
    Row(" +P ",    FlagsOf(PromptMonitor)),
    Row(" -P ",    FlagsOf(PromptMonitor)),
    Row(" +CPU ",  FlagsOf(CpuWanted)),
    Row(" -CPU ",  FlagsOf(CpuWanted)),
    Row(" +RC ",   RowColOnly),
    Row(" -RC ",   RowColOnly),
    Row(" +VER ",  FlagsOf(VersionWanted)),
    Row(" -VER ",  FlagsOf(VersionWanted)),
    Row(" +SV ",   FlagsOf(ShortVersionVar)),
    Row(" -SV ",   FlagsOf(ShortVersionVar)),
    Row(" +KBD ",  FlagsOf(KeyboardWanted)),
    Row(" -KBD ",  FlagsOf(KeyboardWanted)),
    Row(" +TENV ", FlagsOf(EnvTotalWanted)),
    Row(" -TENV ", FlagsOf(EnvTotalWanted)),
    Row(" +ENV ",  FlagsOf(EnvFreeWanted)),
    Row(" -ENV ",  FlagsOf(EnvFreeWanted)),
};
// clang-format on

constexpr TextView ConflictStart = "When using +E, ";

// What each row tests: the flags of the findings before its own, in the
// order of the table below read upwards.
constexpr FlagSet VideoFlags = FlagsOf(VideoWanted, RowColWanted, PromptMonitor);
constexpr FlagSet UpToCpu = VideoFlags | FlagsOf(SystemWanted, CpuWanted);
constexpr FlagSet UpToVersion = UpToCpu | FlagsOf(VersionWanted);
constexpr FlagSet UpToKeyboard = UpToVersion | FlagsOf(KeyboardWanted);
constexpr FlagSet UpToEnvFree = UpToKeyboard | FlagsOf(EnvFreeWanted);
constexpr FlagSet DetectionsBesideVideo =
    FlagsOf(SystemWanted, CpuWanted, VersionWanted, KeyboardWanted, EnvFreeWanted, EnvTotalWanted);

// Each message is ConflictStart, the row's Rule and its Option, as one write.
constexpr TextView NoOtherOptions = "no other options are allowed with ";
constexpr TextView NoVideoDetection = "video-adapter/row/col detection is not allowed with ";

struct ConflictRow {
  FlagSet Leading;  // the row applies when any of these is on
  FlagSet Tested;
};

struct ConflictText {
  TextView Rule;
  TextView Option;
};

// The first row that applies is the only one. Its message stands at the same
// place in ConflictTexts: a table of its own, which only the cold report reads.
// clang-format off
constexpr ConflictRow ConflictRows[] = {
    {FlagsOf(EnvTotalWanted),          UpToEnvFree},
    {FlagsOf(EnvFreeWanted),           UpToKeyboard},
    {FlagsOf(KeyboardWanted),          UpToVersion},
    {FlagsOf(VersionWanted),           UpToCpu},
    {FlagsOf(SystemWanted, CpuWanted), VideoFlags},
};
constexpr ConflictText ConflictTexts[] = {
    {NoOtherOptions,   "+TENV."},
    {NoOtherOptions,   "+ENV."},
    {NoOtherOptions,   "+KBD."},
    {NoOtherOptions,   "+VER."},
    {NoVideoDetection, "+SYS or +CPU."},
};
// clang-format on
constexpr uint8_t ConflictRowCount = sizeof(ConflictRows) / sizeof(ConflictRows[0]);
static_assert(sizeof(ConflictTexts) / sizeof(ConflictTexts[0]) == ConflictRowCount);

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
  text.Clear();
  text.Append(' ');
  uint8_t count = arguments.Count();
  for (uint8_t index = 1; index <= count; ++index) {
    LongText argument;
    arguments.Read(index, argument);
    text.Append(argument.View());
    text.Append(' ');
  }
  // Upper-casing the whole text is upper-casing each argument: only letters change.
  UpperCase(text);
}

void RemoveBlanks(LineText& text) {
  for (int16_t at = text.Find(" "); at >= 0; at = text.Find(" ")) {
    text.Delete(static_cast<uint16_t>(at), 1);
  }
}

COLD_CODE void ReportConflict(uint8_t row) {
  const ConflictText& text = ConflictTexts[row];
  LongText message;
  message.Assign("\r\n");
  message.Append(ConflictStart);
  message.Append(text.Rule);
  message.Append(text.Option);
  message.Append("\r\n");
  CrtOut.WriteLine(message.View());
}

// Kept out of the parser it would otherwise join: only +E runs it.
[[gnu::noinline]] void ApplyConflictRules(OptionSet& options) {
  for (uint8_t place = 0; place < ConflictRowCount; ++place) {
    const ConflictRow& row = ConflictRows[place];
    if (!AnyFlagOn(options, row.Leading)) {
      continue;
    }
    bool anyOn = AnyFlagOn(options, row.Tested);
    SetFlags(options, row.Tested, 0);
    if (anyOn) {
      ReportConflict(place);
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
  UpperCase(first);
  return first.Equals("NP");
}

void ParseOptions(OptionSet& options, const ArgumentSource& arguments) {
  SetDefaults(options);
  bool rowColGiven = false;
  BuildCommandText(options.CommandText, arguments);

  for (const OptionRow& row : OptionRows) {
    TextView searched(OptionWords + row.SearchedAt, row.SearchedLength);
    if (options.CommandText.Find(searched) < 0) {
      continue;
    }
    FlagSet sets = static_cast<FlagSet>(row.SetsAndMark & ~WordBeforeBlankMark);
    bool clears = searched.Data[1] == '-';
    SetFlags(options, sets, clears ? 0 : 1);
    rowColGiven = rowColGiven || (sets == RowColOnly && !clears);
    // The searched text without its first blank holds the word and the blank after it.
    uint16_t word = static_cast<uint16_t>(searched.Length - 1);
    if (searched.Data[word] == ' ') {
      --word;
    }
    TextView deleted(
        searched.Data + 1,
        static_cast<uint16_t>(word + ((row.SetsAndMark & WordBeforeBlankMark) != 0 ? 1 : 0)));
    int16_t at = options.CommandText.Find(deleted);
    if (at >= 0) {
      options.CommandText.Delete(static_cast<uint16_t>(at), word);
    }
  }
  RemoveBlanks(options.CommandText);

  // No name given: nothing to store the video type under.
  if (options.VideoWanted != 0 && options.CommandText.Empty() &&
      (options.ErrorlevelMode == 0 || AnyFlagOn(options, DetectionsBesideVideo))) {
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
