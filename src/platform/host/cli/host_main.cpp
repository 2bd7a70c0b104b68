// The host program: the core on a simulated PC, with options of its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/cli/env_out.h"
#include "platform/host/cli/host_help.h"
#include "platform/host/cli/host_options.h"
#include "platform/host/cli/host_run.h"
#include "platform/host/cli/machine_matrix.h"
#include "platform/host/com/run_com.h"
#include "platform/host/sim/profile_loader.h"

namespace {

constexpr int UsageFault = 2;

// Stdout may be a closed pipe or a full disk: that is a failure too.
int Finished() {
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

int ListMachines() {
  size_t width = 0;
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    width = std::max(width, profile.Name.size());
  }
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    std::printf("%-*s  %s\n", static_cast<int>(width), std::string(profile.Name).c_str(),
                ProfileDescription(profile).c_str());
  }
  return Finished();
}

// The option names the machine, else ZEMBRIX_MACHINE, else the default.
std::string ChosenMachine(const HostOptions& options) {
  if (options.Machine) {
    return *options.Machine;
  }
  const char* named = std::getenv("ZEMBRIX_MACHINE");
  return named != nullptr && *named != '\0' ? named : std::string(DefaultMachineName);
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.Error.empty()) {
    std::fprintf(stderr, "zembrix: %s\n", options.Error.c_str());
    return UsageFault;
  }
  if (options.Help) {
    PrintHostHelp();
    return Finished();
  }
  if (options.Version) {
    PrintHostVersion();
    return Finished();
  }
  if (options.ListMachines) {
    return ListMachines();
  }
  if (options.Matrix) {
    return PrintMachineMatrix(options.Arguments, options.ClassifyAnyCpu);
  }
  std::string error;
  std::unique_ptr<SimulatedPc> pc = LoadMachine(ChosenMachine(options), error);
  if (pc == nullptr) {
    std::fprintf(stderr, "zembrix: %s\n", error.c_str());
    return UsageFault;
  }
  DumpShellEnvironmentAtExit();
  if (options.ShowEnv) {
    ShowShellEnvironmentAtExit();
  }
  if (options.Com) {
    RunComOn(std::move(pc), *options.Com, options.Arguments);
  }
  RunOn(std::move(pc), std::move(options.Arguments), options.ClassifyAnyCpu);
}
