// The host program: the core on a simulated PC.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hal/program.h"
#include "platform/host/process_host.h"
#include "platform/host/sim/dos_memory_env_out.h"
#include "platform/host/sim/profile_loader.h"

namespace {

constexpr int ProfileFault = 2;

// ZEMBRIX_MACHINE names a built-in machine or a profile file.
bool InstallNamedMachine() {
  const char* named = std::getenv("ZEMBRIX_MACHINE");
  std::string_view machine = named != nullptr && *named != '\0' ? named : DefaultMachineName;
  std::string error;
  std::unique_ptr<SimulatedPc> pc = LoadMachine(machine, error);
  if (pc == nullptr) {
    std::fprintf(stderr, "zembrix: %s\n", error.c_str());
    return false;
  }
  InstallPc(std::move(pc));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!InstallNamedMachine()) {
    return ProfileFault;
  }
  SetHostArguments(std::vector<std::string>(argv + 1, argv + argc));
  DumpShellEnvironmentAtExit();
  RunZembrix();
}
