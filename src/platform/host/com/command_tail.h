// The command tail that DOS puts at PSP:80h for a program: a length byte and
// up to 127 bytes, ended by CR when there is room.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandTail {
  static constexpr size_t Capacity = 127;
  uint8_t Length = 0;
  std::array<uint8_t, Capacity> Bytes{};
};

// As COMMAND.COM builds it from a command line: a blank, the arguments
// separated by one blank, then CR. Empty when the text does not fit in 126
// bytes, the most a shell passes.
std::optional<CommandTail> TailOfArguments(const std::vector<std::string>& arguments);
