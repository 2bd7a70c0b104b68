// The process services on the host: the fatal report on stderr and the exit;
// the arguments come from DOS's own tail splitter, on the simulated PSP.
#include "platform/host/cli/process_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "hal/process_services.h"
#include "platform/dos/command_tail.h"

namespace {

ExitHook AtExit = nullptr;

}  // namespace

void SetExitHook(ExitHook hook) {
  AtExit = hook;
}

void SetCommandTail(const CommandTail& tail) {
  SimulatedPc& pc = CurrentPc();
  if (pc.ProgramSegment() == 0) {
    return;  // no PSP: no arguments, and the vector table stays as it is
  }
  PutCommandTail(pc, pc.ProgramSegment(), tail);
  SplitCommandTail();
}

namespace ProcessServices {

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
