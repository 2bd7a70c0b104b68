// Any DOS command tail, laid into the PSP as DOS leaves it, through DOS's own
// tail splitter, the NP and /? tests, ParseOptions, the variable-name check
// and ReadEdebugLevel. Properties: the arguments are the tail's words; the
// help is asked for with no arguments or "/?" alone; the leftover text has no
// blank, no a-z and at most 80 characters; the errorlevel conflict rules
// leave only the allowed combinations; NoPause is left alone; nothing goes to
// the standard Output but "Invalid variable name.", exactly when variable
// mode would store a video variable whose name holds '='; the level is what
// an independent reading of the EDEBUG rules gives.
//
// Input: the tail's bytes (127 at most); its length byte counts them, and a
// CR follows them, as DOS writes a tail.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/text_file.h"
#include "driver/options.h"
#include "driver/publication.h"
#include "fuzz_input.h"
#include "fuzz_platform.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"
#include "platform/dos/command_tail.h"
#include "tail_words.h"

namespace {

constexpr size_t TailBytes = 127;
constexpr uint16_t OwnPsp = 0x0F00;

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

struct Conversion {
  uint32_t Value;
  size_t ErrorAt;  // 1-based, 0 when the whole text was used
};

// Sign, then decimal digits up to 7FFFFFFFh, or "$" and hexadecimal digits
// that fit in 32 bits (eight significant ones).
Conversion Convert(const std::string& text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  bool hex = at < text.size() && text[at] == '$';
  at += hex ? 1 : 0;
  if (at == text.size()) {
    return {0, text.size() + 1};
  }
  uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    char c = text[at];
    bool decimalDigit = c >= '0' && c <= '9';
    bool hexLetter = hex && c >= 'A' && c <= 'F';
    if (!decimalDigit && !hexLetter) {
      return {0, at + 1};
    }
    magnitude =
        magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(decimalDigit ? c - '0' : c - 'A' + 10);
    if (magnitude > (hex ? 0xFFFFFFFFull : 0x7FFFFFFFull)) {
      return {0, at + 1};
    }
  }
  uint32_t value = static_cast<uint32_t>(magnitude);
  return {negative ? 0u - value : value, 0};
}

uint16_t ReferenceLevel(std::string text) {
  size_t start = 0;
  size_t slash = text.find('/');
  if (slash != std::string::npos) {
    text.erase(slash, 1);
    start = slash;
  }
  for (;;) {
    std::string number = text.substr(start);
    Conversion result = Convert(number);
    if (result.ErrorAt == 0) {
      return static_cast<uint16_t>(result.Value);
    }
    if (number.empty() || result.ErrorAt > number.size()) {
      return 0;
    }
    text.erase(start + result.ErrorAt - 1, 1);
  }
}

// The reference must agree with the documented examples before it judges.
void CheckReference() {
  const struct {
    const char* Text;
    uint16_t Level;
  } examples[] = {{"/12X3", 123}, {"/5X", 5},   {"/X", 0}, {"/-", 0},     {"/", 0},
                  {"/-1", 65535}, {"/$1F", 31}, {"7", 7},  {"/300", 300}, {"", 0}};
  for (const auto& example : examples) {
    if (ReferenceLevel(example.Text) != example.Level) {
      FuzzFailure("reference level reader", example.Text);
    }
  }
}

std::string Describe(const std::vector<std::string>& arguments, const std::string& leftover) {
  std::string text = "arguments:";
  for (const std::string& argument : arguments) {
    text += " [" + argument + "]";
  }
  return text + "\nleftover: [" + leftover + "]";
}

bool AnyOn(std::initializer_list<uint8_t> flags) {
  for (uint8_t flag : flags) {
    if (flag != 0) {
      return true;
    }
  }
  return false;
}

// The combinations that may reach the exit code in errorlevel mode.
bool ConflictsSettled(const OptionSet& o) {
  if (o.ErrorlevelMode == 0) {
    return true;
  }
  if (o.EnvTotalWanted != 0) {
    return !AnyOn({o.VideoWanted, o.RowColWanted, o.PromptMonitor, o.SystemWanted, o.CpuWanted,
                   o.VersionWanted, o.KeyboardWanted, o.EnvFreeWanted});
  }
  if (o.EnvFreeWanted != 0) {
    return !AnyOn({o.VideoWanted, o.RowColWanted, o.PromptMonitor, o.SystemWanted, o.CpuWanted,
                   o.VersionWanted, o.KeyboardWanted});
  }
  if (o.KeyboardWanted != 0) {
    return !AnyOn({o.VideoWanted, o.RowColWanted, o.PromptMonitor, o.SystemWanted, o.CpuWanted,
                   o.VersionWanted});
  }
  if (o.VersionWanted != 0) {
    return !AnyOn({o.VideoWanted, o.RowColWanted, o.PromptMonitor, o.SystemWanted, o.CpuWanted});
  }
  if (o.SystemWanted != 0 || o.CpuWanted != 0) {
    return !AnyOn({o.VideoWanted, o.RowColWanted, o.PromptMonitor});
  }
  return true;
}

constexpr ArgumentSource ProcessArguments = {&ProcessServices::ArgumentCount,
                                             &ProcessServices::Argument};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool checked = false;
  if (!checked) {
    CheckReference();
    checked = true;
  }
  FuzzPlatform::ResetMachine();
  if (!CrtOut.IsOpen()) {
    CrtOut.Open();  // conflict messages land in the fuzz console
  }
  if (!StdOutput.IsOpen()) {
    StdOutput.Open();
  }
  size_t length = size < TailBytes ? size : TailBytes;
  uint32_t psp = FuzzPlatform::Linear(OwnPsp, 0);
  FuzzPlatform::Poke(psp + PcFacts::PspTailLength, static_cast<uint8_t>(length));
  FuzzPlatform::PokeBytes(psp + PcFacts::PspTail, data, static_cast<uint32_t>(length));
  FuzzPlatform::Poke(psp + PcFacts::PspTail + static_cast<uint32_t>(length), '\r');
  FuzzPlatform::SetOwnPsp(OwnPsp);
  SplitCommandTail();

  std::vector<std::string> arguments = TailWords(data, length);
  std::vector<std::string> split;
  for (uint8_t i = 1; i <= ProcessServices::ArgumentCount(); ++i) {
    LongText argument;
    ProcessServices::Argument(i, argument);
    split.emplace_back(argument.Data(), argument.Length());
  }
  if (split != arguments) {
    FuzzFailure("the tail's words are the arguments",
                Describe(arguments, "") + "\nsplit as" + Describe(split, "").substr(10));
  }

  bool noPause = NoPauseRequested(ProcessArguments);
  if (noPause != (!arguments.empty() && Upper(arguments[0]) == "NP")) {
    FuzzFailure("NP test", Describe(arguments, ""));
  }
  bool help = HelpRequested(ProcessArguments);
  if (help != (arguments.empty() || (arguments.size() == 1 && arguments[0] == "/?"))) {
    FuzzFailure("help with no arguments or /? alone", Describe(arguments, ""));
  }

  OptionSet options = {};
  options.NoPause = 0x5A;
  ParseOptions(options, ProcessArguments);
  std::string leftover(options.CommandText.Data(), options.CommandText.Length());
  std::string detail = Describe(arguments, leftover);
  if (leftover.size() > 80) {
    FuzzFailure("leftover at most 80 characters", detail);
  }
  for (char c : leftover) {
    if (c == ' ' || (c >= 'a' && c <= 'z')) {
      FuzzFailure("leftover without blanks or lower case", detail);
    }
  }
  if (options.NoPause != 0x5A) {
    FuzzFailure("ParseOptions leaves NoPause alone", detail);
  }
  if (!ConflictsSettled(options) || (options.PromptMonitor != 0 && options.VideoWanted == 0)) {
    FuzzFailure("errorlevel conflicts settled", detail);
  }
  if (!FuzzPlatform::StandardOutput().empty()) {
    FuzzFailure("conflict messages go to the console only", detail);
  }

  // The shell would read the name up to its first '='; only the first 20
  // characters name the variable.
  Options = options;
  bool refused = options.ErrorlevelMode == 0 && options.VideoWanted != 0 &&
                 leftover.substr(0, 20).find('=') != std::string::npos;
  if (CheckVariableName() == refused ||
      FuzzPlatform::StandardOutput() != (refused ? "Invalid variable name.\r\n" : "")) {
    FuzzFailure("variable name check", detail);
  }

  uint16_t level = 0xBEEF;
  ReadEdebugLevel(options.CommandText, level);
  uint16_t expected = ReferenceLevel(leftover);
  if (level != expected) {
    FuzzFailure("EDEBUG level", detail + "\nlevel " + std::to_string(level) + ", expected " +
                                    std::to_string(expected));
  }
  return 0;
}
