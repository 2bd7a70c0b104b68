// The command tail built from arguments as DOS builds it at PSP:80h.
#include "platform/host/com/command_tail.h"

namespace {

constexpr uint8_t CarriageReturn = '\r';

}  // namespace

std::optional<CommandTail> TailOfArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    text += ' ';
    text += argument;
  }
  if (text.size() >= CommandTail::Capacity) {
    return std::nullopt;  // no room left for the CR
  }
  CommandTail tail;
  tail.Length = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    tail.Bytes[i] = static_cast<uint8_t>(text[i]);
  }
  tail.Bytes[text.size()] = CarriageReturn;
  return tail;
}
