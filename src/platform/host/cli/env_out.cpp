// ZEMBRIX_ENV_OUT and --show-env: the shell's variables, written when the program exits.
#include "platform/host/cli/env_out.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/cli/process_host.h"
#include "platform/host/sim/dos_memory.h"

namespace {

constexpr char OutVariable[] = "ZEMBRIX_ENV_OUT";

bool OnStandardError = false;
std::FILE* OutFile = nullptr;
std::string OutPath;

std::string CannotWrite(int error) {
  return std::string(OutVariable) + "=" + OutPath + ": cannot be written: " + std::strerror(error);
}

bool WriteEntries(std::FILE* file, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (std::fprintf(file, "%s\n", entry.c_str()) < 0) {
      return false;
    }
  }
  return std::fflush(file) == 0;
}

int WriteShellEnvironment(int code) {
  std::vector<std::string> entries;
  ShellBlock block = BatchShellBlock(CurrentPc());
  if (block.Segment != 0) {  // no shell laid out: no variables
    entries = ReadEnvironmentEntries(CurrentPc(), block);
  }
  // Nowhere left to report a failure on standard error: the exit code says it.
  if (OnStandardError && !WriteEntries(stderr, entries)) {
    code = WriteFaultExit;
  }
  if (OutFile != nullptr) {
    bool written = WriteEntries(OutFile, entries);
    int error = errno;
    if (std::fclose(OutFile) != 0 && written) {
      written = false;
      error = errno;
    }
    OutFile = nullptr;
    if (!written) {
      std::fprintf(stderr, "zembrix: %s\n", CannotWrite(error).c_str());
      code = UsageFaultExit;
    }
  }
  return code;
}

}  // namespace

bool OpenShellEnvironmentOut(std::string& error) {
  SetExitHook(WriteShellEnvironment);
  const char* path = std::getenv(OutVariable);
  if (path == nullptr || *path == '\0') {
    return true;
  }
  OutPath = path;
  OutFile = std::fopen(path, "wb");
  if (OutFile == nullptr) {
    error = CannotWrite(errno);
    return false;
  }
  return true;
}

void ShowShellEnvironmentAtExit() {
  OnStandardError = true;
  SetExitHook(WriteShellEnvironment);
}
