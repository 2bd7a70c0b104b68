// The [dos] table of a machine profile:
//   shell             "dosbox" (default), "dosbox-nested", "msdos",
//                     "msdos-env-after", "msdos-nested", "svarcom" (its
//                     resident part in the last block), "svarcom-nested" (a
//                     COMMAND /C under it that hooks nothing) or "shell-high"
//                     (shell and environment in upper memory)
//   environment       the starting variables as the block holds them
//   environment_size  bytes of the batch file's shell block, a multiple of 16
//                     up to 32768; 0 leaves no room even for the ending NUL
//   fault             "none" (default), "signature", "owner", "parent-loop"
//                     or "no-ending-nul"
//   residents         resident programs the shell loaded, each a table:
//                     hooks_int2e (default true), environment ("own", the
//                     default, "freed", "other" or "none": what its PSP:2Ch
//                     names) and data_block (default false)
// A nested shell's parent gets its kind's usual size and the same variables.
#include "platform/host/sim/dos_memory_profile.h"

#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/profile_reader.h"

namespace {

// In the order of ShellKind, LayoutFault and ResidentEnvironment.
constexpr const char* ShellNames[] = {"dosbox",          "dosbox-nested", "msdos",
                                      "msdos-env-after", "msdos-nested",  "svarcom",
                                      "svarcom-nested",  "shell-high"};
constexpr const char* FaultNames[] = {"none", "signature", "owner", "parent-loop", "no-ending-nul"};
constexpr const char* ResidentEnvironmentNames[] = {"own", "freed", "other", "none"};

// DOS's own limit for an environment.
constexpr int64_t LargestEnvironment = 32768;

std::optional<std::vector<std::string>> ReadEnvironment(ProfileReader& dos) {
  auto entries =
      dos.Strings("environment", "expected an array of strings such as [\"PATH=Z:\\\\\"]");
  for (const std::string& entry : entries ? *entries : std::vector<std::string>{}) {
    // An empty entry or a NUL would end the list early.
    if (entry.empty() || entry.find('\0') != std::string::npos) {
      dos.Fail("environment", "an entry is empty or holds a NUL byte");
      return std::nullopt;
    }
  }
  return entries;
}

void ReadResidents(ProfileReader& dos, std::vector<ResidentSetup>& residents, std::string& error) {
  auto tables = dos.Tables("residents");
  for (size_t i = 0; tables && i < tables->size(); ++i) {
    ProfileReader table(*(*tables)[i], dos.Name("residents") + "[" + std::to_string(i) + "]",
                        error);
    ResidentSetup resident;
    if (auto hooks = table.Boolean("hooks_int2e")) {
      resident.HooksInt2e = *hooks;
    }
    if (auto named = table.Choice("environment", ResidentEnvironmentNames)) {
      resident.Environment = static_cast<ResidentEnvironment>(*named);
    }
    if (auto data = table.Boolean("data_block")) {
      resident.DataBlock = *data;
    }
    table.RejectUnknownKeys();
    residents.push_back(resident);
  }
}

}  // namespace

void ApplyDosMemoryProfile(const toml::table& table, SimulatedPc& pc, std::string& error) {
  error.clear();
  ProfileReader dos(table, "dos", error);
  ShellSetup setup;
  if (auto kind = dos.Choice("shell", ShellNames)) {
    setup.Kind = static_cast<ShellKind>(*kind);
  }
  auto environment = ReadEnvironment(dos);
  auto size = dos.Integer("environment_size", 0, LargestEnvironment);
  if (size && *size % 16 != 0) {
    dos.Fail("environment_size", "expected a multiple of 16 from 0 to 32768");
  }
  LayoutFault fault = LayoutFault::None;
  if (auto named = dos.Choice("fault", FaultNames)) {
    fault = static_cast<LayoutFault>(*named);
  }
  ReadResidents(dos, setup.Residents, error);
  dos.RejectUnknownKeys();
  if (dos.Failed()) {
    return;
  }

  setup.Environment = environment ? *environment : DefaultEnvironment(setup.Kind);
  setup.EnvironmentSize = size ? static_cast<uint16_t>(*size) : DefaultEnvironmentSize(setup.Kind);
  uint32_t needed = EnvironmentBytes(setup.Environment);
  if (setup.EnvironmentSize != 0 && needed > setup.EnvironmentSize) {
    dos.Fail("environment", "the variables take " + std::to_string(needed) +
                                " bytes, more than the " + std::to_string(setup.EnvironmentSize) +
                                " of environment_size");
    return;
  }
  DosLayout layout;
  if (!BuildShell(pc, setup, layout)) {
    dos.Fail("environment", "the variables do not fit in the shell's environment");
    return;
  }
  BreakLayout(pc, layout, fault);
}
