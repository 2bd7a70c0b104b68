// The host program: the core on a simulated PC, with options of its own.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/cli/env_out.h"
#include "platform/host/cli/host_help.h"
#include "platform/host/cli/host_options.h"
#include "platform/host/cli/host_run.h"
#include "platform/host/cli/machine_list.h"
#include "platform/host/cli/machine_matrix.h"
#include "platform/host/com/command_tail.h"
#include "platform/host/com/run_com.h"
#include "platform/host/sim/profile_loader.h"

namespace {

int UsageFault(const std::string& message) {
  std::fprintf(stderr, "zembrix: %s\n", message.c_str());
  return UsageFaultExit;
}

// Stdout may be a full disk: that is a failure too, and says so, as GNU tools do.
// The reason is the errno of the write that failed last, in the flush or before.
int Finished(int code) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
    return code;
  }
  int error = errno;
  std::fprintf(stderr, "zembrix: write error%s%s\n", error != 0 ? ": " : "",
               error != 0 ? std::strerror(error) : "");
  return WriteFaultExit;
}

constexpr char MachineVariable[] = "ZEMBRIX_MACHINE";

// The option names the machine, else ZEMBRIX_MACHINE, else the default; a
// fault in what the variable names says so, since no option shows it.
std::unique_ptr<SimulatedPc> ChosenMachine(const HostOptions& options, std::string& error) {
  const char* named = std::getenv(MachineVariable);
  if (options.Machine || named == nullptr || *named == '\0') {
    return LoadMachine(options.Machine ? *options.Machine : DefaultMachineName, error);
  }
  std::unique_ptr<SimulatedPc> pc = LoadMachine(named, error);
  if (pc == nullptr) {
    error = std::string(MachineVariable) + ": " + error;
  }
  return pc;
}

}  // namespace

int main(int argc, char** argv) {
  ForgetShellEnvironmentOut();
  HostOptions options = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.Error.empty()) {
    return UsageFault(options.Error);
  }
  if (!options.Hint.empty()) {
    std::fprintf(stderr, "zembrix: %s\n", options.Hint.c_str());
  }
  if (options.Help) {
    PrintHostHelp();
    return Finished(0);
  }
  if (options.Version) {
    PrintHostVersion();
    return Finished(0);
  }
  if (options.ListMachines) {
    PrintMachineList();
    return Finished(0);
  }
  if (options.Matrix) {
    return Finished(PrintMachineMatrix(options.Arguments, options.ClassifyAnyCpu));
  }
  std::string error;
  std::unique_ptr<SimulatedPc> pc = ChosenMachine(options, error);
  if (pc == nullptr) {
    return UsageFault(error);
  }
  if (!OpenShellEnvironmentOut(error)) {
    return UsageFault(error);
  }
  if (options.ShowEnv) {
    ShowShellEnvironmentAtExit();
  }
  CommandTail tail = TailOfArguments(options.Arguments);
  if (tail.Cut()) {
    std::fprintf(stderr,
                 "zembrix: the command line takes %zu bytes, more than the %zu that DOS passes: "
                 "ZEMBRIX sees only the first %zu\n",
                 tail.LineLength, CommandTail::Longest, CommandTail::Longest);
  }
  if (options.Com) {
    RunComOn(std::move(pc), *options.Com, tail);
  }
  RunOn(std::move(pc), tail, options.ClassifyAnyCpu);
}
