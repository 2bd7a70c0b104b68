#include "platform/host/sim/dos_memory_env_out.h"

#include <cstdlib>
#include <fstream>

#include "platform/host/sim/dos_memory.h"

namespace {

void WriteShellEnvironment() {
  const char* path = std::getenv("ZEMBRIX_ENV_OUT");
  if (path == nullptr || *path == '\0') {
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  ShellBlock block = BatchShellBlock();
  if (block.Segment == 0) {
    return;  // no shell laid out: no variables
  }
  for (const std::string& entry : ReadEnvironmentEntries(CurrentPc(), block)) {
    out << entry << '\n';
  }
}

}  // namespace

void DumpShellEnvironmentAtExit() {
  static bool registered = false;
  if (registered) {
    return;
  }
  registered = true;
  // The machine must outlive the handler: statics made before it die after it.
  (void)CurrentPc();
  std::atexit(WriteShellEnvironment);
}
