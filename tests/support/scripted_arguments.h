// Command-line arguments for the option parser, set by a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/options.h"

namespace ScriptedArguments {

inline std::vector<std::string>& Current() {
  static std::vector<std::string> arguments;
  return arguments;
}

inline uint8_t Count() {
  return static_cast<uint8_t>(Current().size());
}

inline void Read(uint8_t index, LongText& text) {
  const std::string& argument = Current()[index - 1];
  text.Assign(TextView(argument.data(), static_cast<uint16_t>(argument.size())));
}

inline constexpr ArgumentSource Source = {&Count, &Read};

}  // namespace ScriptedArguments
