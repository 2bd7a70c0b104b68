// The host program's options taken from its command line, the flags from a table.
#include "platform/host/cli/host_options.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/host/sim/close_names.h"

namespace {

struct FlagRow {
  std::string_view Name;
  bool HostOptions::*Field;
};

constexpr FlagRow Flags[] = {
    {"--list-machines", &HostOptions::ListMachines},
    {"--show-env", &HostOptions::ShowEnv},
    {"--matrix", &HostOptions::Matrix},
    {"--classify-any-cpu", &HostOptions::ClassifyAnyCpu},
    {"--help", &HostOptions::Help},
    {"--version", &HostOptions::Version},
};

constexpr std::string_view MachineOption = "--machine";
constexpr std::string_view ComOption = "--com";
constexpr std::string_view EndOfOptions = "--";
constexpr std::string_view HelpHint = " (zembrix --help lists the options)";

// The options that print something of the host program's own and take no
// ZEMBRIX arguments, in the order in which one wins over another.
constexpr std::pair<bool HostOptions::*, std::string_view> Informative[] = {
    {&HostOptions::Help, "--help"},
    {&HostOptions::Version, "--version"},
    {&HostOptions::ListMachines, "--list-machines"},
};

// "--name=VALUE" or "--name VALUE": true when the word is that option; the
// value is empty when none was given.
bool TakeValue(std::string_view name, std::string_view word, const std::vector<std::string>& words,
               size_t& next, std::string& value) {
  if (word != name && !word.starts_with(std::string(name) + "=")) {
    return false;
  }
  if (word.size() > name.size()) {
    value = word.substr(name.size() + 1);
  } else if (next < words.size()) {
    value = words[next++];
  }
  return true;
}

bool TakeFlag(std::string_view word, HostOptions& options) {
  for (const FlagRow& row : Flags) {
    if (word == row.Name) {
      options.*row.Field = true;
      return true;
    }
  }
  return false;
}

// What users of other programs type for help. ZEMBRIX takes each for a
// variable's name, and so does the host program, with a line that says so.
constexpr std::string_view HelpWords[] = {"-h", "-help", "-?"};

bool IsHelpWord(std::string_view word) {
  return std::any_of(std::begin(HelpWords), std::end(HelpWords), [&](std::string_view help) {
    return word.size() == help.size() &&
           std::equal(word.begin(), word.end(), help.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  });
}

// The options close to a mistyped one; a value given with "=" is no part of its name.
std::vector<std::string_view> CloseOptions(std::string_view word) {
  std::vector<std::string_view> names = {MachineOption, ComOption};
  for (const FlagRow& row : Flags) {
    names.push_back(row.Name);
  }
  return CloseNames(word.substr(0, word.find('=')), names);
}

}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& words) {
  HostOptions options;
  size_t next = 0;
  bool ended = false;
  while (next < words.size()) {
    std::string_view word = words[next];
    if (word == EndOfOptions) {
      ++next;
      ended = true;
      break;
    }
    if (!word.starts_with(EndOfOptions)) {
      break;  // ZEMBRIX's arguments begin
    }
    ++next;
    if (TakeFlag(word, options)) {
      continue;
    }
    if (word == MachineOption || word.starts_with(std::string(MachineOption) + "=")) {
      std::string value;
      if (word.size() > MachineOption.size()) {
        value = word.substr(MachineOption.size() + 1);
      } else if (next < words.size()) {
        value = words[next++];
      }
      if (value.empty()) {
        options.Error = "--machine needs a machine's name or a profile file";
        return options;
      }
      options.Machine = value;
      continue;
    }
    if (std::string com; TakeValue(ComOption, word, words, next, com)) {
      if (com.empty()) {
        options.Error = "--com needs a ZEMBRIX.COM file";
        return options;
      }
      options.Com = com;
      continue;
    }
    options.Error = "unknown option " + std::string(word) + DidYouMean(CloseOptions(word)) +
                    std::string(HelpHint);
    return options;
  }
  options.Arguments.assign(words.begin() + static_cast<std::ptrdiff_t>(next), words.end());
  for (const std::string& argument : options.Arguments) {
    if (!ended && argument.starts_with(EndOfOptions)) {
      options.Error = argument +
                      ": the host program's options go before ZEMBRIX's arguments (a \"--\" "
                      "first gives it to ZEMBRIX)";
      return options;
    }
  }
  if (!ended && !options.Arguments.empty() && IsHelpWord(options.Arguments.front())) {
    options.Hint = options.Arguments.front() +
                   " goes to ZEMBRIX, as a variable's name; zembrix --help lists the host "
                   "program's options";
  }
  for (const auto& [flag, name] : Informative) {
    if (options.*flag && !options.Arguments.empty()) {
      options.Error = std::string(name) + " takes no arguments, not " + options.Arguments.front();
      return options;
    }
  }
  if (options.Matrix && options.Machine) {
    options.Error = "--matrix runs every built-in machine; it takes no --machine";
  }
  if (options.Matrix && options.Com) {
    options.Error = "--matrix runs the built-in core; it takes no --com";
  }
  return options;
}
