// The [dos] table of a machine profile:
//   shell             "dosbox" (default), "dosbox-nested", "msdos",
//                     "msdos-env-after" or "msdos-nested"
//   environment       the starting variables as the block holds them
//   environment_size  bytes of the batch file's shell block, a multiple of 16
//                     up to 32768; 0 leaves no room even for the ending NUL
//   fault             "none" (default), "signature", "owner", "parent-loop"
//                     or "no-ending-nul"
// A nested shell's parent gets its kind's usual size and the same variables.
#include "platform/host/sim/dos_memory_profile.h"

#include <optional>

#include "platform/host/sim/dos_memory.h"

namespace {

struct ShellRow {
  const char* Name;
  ShellKind Kind;
};

constexpr ShellRow ShellRows[] = {
    {"dosbox", ShellKind::DosBox},
    {"dosbox-nested", ShellKind::DosBoxNested},
    {"msdos", ShellKind::MsDos},
    {"msdos-env-after", ShellKind::MsDosEnvAfter},
    {"msdos-nested", ShellKind::MsDosNested},
};

struct FaultRow {
  const char* Name;
  LayoutFault Fault;
};

constexpr FaultRow FaultRows[] = {
    {"none", LayoutFault::None},
    {"signature", LayoutFault::Signature},
    {"owner", LayoutFault::Owner},
    {"parent-loop", LayoutFault::ParentLoop},
    {"no-ending-nul", LayoutFault::NoEndingNul},
};

// DOS's own limit for an environment.
constexpr int64_t LargestEnvironment = 32768;

template <typename Row, size_t Count>
std::string NameList(const Row (&rows)[Count]) {
  std::string list;
  for (size_t i = 0; i < Count; ++i) {
    list += (i == 0 ? "" : i + 1 == Count ? " or " : ", ");
    list += '"' + std::string(rows[i].Name) + '"';
  }
  return list;
}

template <typename Row, size_t Count>
const Row* FindRow(const Row (&rows)[Count], const toml::node& node) {
  const std::string* name = node.as_string() != nullptr ? &node.as_string()->get() : nullptr;
  if (name == nullptr) {
    return nullptr;
  }
  for (const Row& row : rows) {
    if (*name == row.Name) {
      return &row;
    }
  }
  return nullptr;
}

bool ReadEnvironment(const toml::node& node, std::vector<std::string>& entries,
                     std::string& error) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    error = "dos.environment: expected an array of strings such as [\"PATH=Z:\\\\\"]";
    return false;
  }
  for (const toml::node& item : *array) {
    const toml::value<std::string>* text = item.as_string();
    if (text == nullptr) {
      error = "dos.environment: expected an array of strings such as [\"PATH=Z:\\\\\"]";
      return false;
    }
    // An empty entry or a NUL would end the list early.
    if (text->get().empty() || text->get().find('\0') != std::string::npos) {
      error = "dos.environment: an entry is empty or holds a NUL byte";
      return false;
    }
    entries.push_back(text->get());
  }
  return true;
}

}  // namespace

void ApplyDosMemoryProfile(const toml::table& dos, SimulatedPc& pc, std::string& error) {
  ShellSetup setup;
  std::optional<std::vector<std::string>> environment;
  std::optional<uint16_t> size;
  LayoutFault fault = LayoutFault::None;

  for (const auto& [key, node] : dos) {
    if (key == "shell") {
      const ShellRow* row = FindRow(ShellRows, node);
      if (row == nullptr) {
        error = "dos.shell: expected " + NameList(ShellRows);
        return;
      }
      setup.Kind = row->Kind;
    } else if (key == "environment") {
      environment.emplace();
      if (!ReadEnvironment(node, *environment, error)) {
        return;
      }
    } else if (key == "environment_size") {
      const toml::value<int64_t>* bytes = node.as_integer();
      if (bytes == nullptr || bytes->get() < 0 || bytes->get() > LargestEnvironment ||
          bytes->get() % 16 != 0) {
        error = "dos.environment_size: expected a multiple of 16 from 0 to 32768";
        return;
      }
      size = static_cast<uint16_t>(bytes->get());
    } else if (key == "fault") {
      const FaultRow* row = FindRow(FaultRows, node);
      if (row == nullptr) {
        error = "dos.fault: expected " + NameList(FaultRows);
        return;
      }
      fault = row->Fault;
    } else {
      error = "dos." + std::string(key.str()) +
              ": unknown key (expected shell, environment, environment_size or fault)";
      return;
    }
  }

  setup.Environment = environment ? *environment : DefaultEnvironment(setup.Kind);
  setup.EnvironmentSize = size ? *size : DefaultEnvironmentSize(setup.Kind);
  uint32_t needed = EnvironmentBytes(setup.Environment);
  if (setup.EnvironmentSize != 0 && needed > setup.EnvironmentSize) {
    error = "dos.environment: the variables take " + std::to_string(needed) +
            " bytes, more than the " + std::to_string(setup.EnvironmentSize) +
            " of environment_size";
    return;
  }
  DosLayout layout;
  if (!BuildShell(pc, setup, layout)) {
    error = "dos.environment: the variables do not fit in the shell's environment";
    return;
  }
  BreakLayout(pc, layout, fault);
}
