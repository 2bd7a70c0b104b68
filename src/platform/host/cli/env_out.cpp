// ZEMBRIX_ENV_OUT and --show-env: the shell's variables, written when the program exits.
#include "platform/host/cli/env_out.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/host/sim/dos_memory.h"

namespace {

bool OnStandardError = false;

void WriteShellEnvironment() {
  const char* path = std::getenv("ZEMBRIX_ENV_OUT");
  std::optional<std::ofstream> out;
  if (path != nullptr && *path != '\0') {
    out.emplace(path, std::ios::binary | std::ios::trunc);
  }
  ShellBlock block = BatchShellBlock();
  if (block.Segment == 0) {
    return;  // no shell laid out: no variables
  }
  for (const std::string& entry : ReadEnvironmentEntries(CurrentPc(), block)) {
    if (out) {
      *out << entry << '\n';
    }
    if (OnStandardError) {
      std::fprintf(stderr, "%s\n", entry.c_str());
    }
  }
}

void WriteAtExit() {
  static bool registered = false;
  if (registered) {
    return;
  }
  registered = true;
  // The machine must outlive the handler: statics made before it die after it.
  (void)CurrentPc();
  std::atexit(WriteShellEnvironment);
}

}  // namespace

void DumpShellEnvironmentAtExit() {
  WriteAtExit();
}

void ShowShellEnvironmentAtExit() {
  OnStandardError = true;
  WriteAtExit();
}
