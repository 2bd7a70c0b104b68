// Any DOS command tail through the NP test, ParseOptions and ReadEdebugLevel.
// Properties: the leftover text has no blank, no a-z and at most 80
// characters; the errorlevel conflict rules leave only the allowed
// combinations; NoPause is left alone; nothing goes to the standard Output;
// the level is what an independent reading of the EDEBUG rules gives.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/text_file.h"
#include "driver/options.h"
#include "fuzz_input.h"
#include "fuzz_platform.h"
#include "hal/process_services.h"

namespace {

constexpr size_t TailBytes = 127;

// As DOS's command tail is split: spaces and tabs separate, a CR ends it.
std::vector<std::string> SplitTail(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  std::string current;
  for (size_t i = 0; i < size && data[i] != '\r'; ++i) {
    if (data[i] == ' ' || data[i] == '\t') {
      if (!current.empty()) {
        arguments.push_back(current);
      }
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) {
    arguments.push_back(current);
  }
  return arguments;
}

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
  std::vector<std::string> arguments = SplitTail(data, size < TailBytes ? size : TailBytes);
  FuzzPlatform::SetArguments(arguments);

  bool noPause = NoPauseRequested(ProcessArguments);
  if (noPause != (!arguments.empty() && Upper(arguments[0]) == "NP")) {
    FuzzFailure("NP test", Describe(arguments, ""));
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

  uint16_t level = 0xBEEF;
  ReadEdebugLevel(options.CommandText, level);
  uint16_t expected = ReferenceLevel(leftover);
  if (level != expected) {
    FuzzFailure("EDEBUG level", detail + "\nlevel " + std::to_string(level) + ", expected " +
                                    std::to_string(expected));
  }
  return 0;
}
