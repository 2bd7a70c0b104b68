// The process services on the host: the arguments, the fatal report on stderr, the exit.
#include "platform/host/cli/process_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "hal/process_services.h"

namespace {

std::vector<std::string>& HostArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

ExitHook AtExit = nullptr;

}  // namespace

void SetExitHook(ExitHook hook) {
  AtExit = hook;
}

void SetHostArguments(std::vector<std::string> arguments) {
  HostArguments() = std::move(arguments);
}

namespace ProcessServices {

uint8_t ArgumentCount() {
  size_t count = HostArguments().size();
  return static_cast<uint8_t>(count > 255 ? 255 : count);
}

void Argument(uint8_t index, LongText& text) {
  text.Clear();
  if (index == 0 || index > HostArguments().size()) {
    return;
  }
  const std::string& argument = HostArguments()[index - 1];
  text.Assign(TextView(argument.data(),
                       static_cast<uint16_t>(argument.size() > 255 ? 255 : argument.size())));
}

void ReportFatal(TextView line) {
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\n" + std::string.
  std::string report(1, '\n');
  report.append(line.Data, line.Length).push_back('\n');
  ssize_t ignored = write(STDERR_FILENO, report.data(), report.size());
  (void)ignored;
}

void Exit(uint8_t code) {
  std::exit(AtExit != nullptr ? AtExit(code) : code);
}

}  // namespace ProcessServices
