// ZEMBRIX_ENV_OUT and --show-env: the shell's variables, written when the program exits.
#include "platform/host/cli/env_out.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/cli/process_host.h"
#include "platform/host/sim/dos_memory.h"

namespace {

constexpr char OutVariable[] = "ZEMBRIX_ENV_OUT";

bool OnStandardError = false;
std::string OutPath;
// A device or a pipe, opened before the run and written in place.
std::FILE* InPlace = nullptr;
// A regular file, replaced at the end.
bool Replaced = false;

std::string CannotWrite(int error) {
  return std::string(OutVariable) + "=" + OutPath + ": cannot be written: " + std::strerror(error);
}

const char* NamedPath() {
  const char* path = std::getenv(OutVariable);
  return path != nullptr && *path != '\0' ? path : nullptr;
}

bool WriteEntries(std::FILE* file, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (std::fprintf(file, "%s\n", entry.c_str()) < 0) {
      return false;
    }
  }
  return std::fflush(file) == 0;
}

// Writes, closes and reports errno of the first failure; 0 when all went well.
int WriteAndClose(std::FILE* file, const std::vector<std::string>& entries) {
  int error = WriteEntries(file, entries) ? 0 : errno;
  if (std::fclose(file) != 0 && error == 0) {
    error = errno;
  }
  return error;
}

// A file beside the one named (its link followed), renamed over it: a reader
// sees the earlier contents or the new ones, never a part.
int ReplaceFile(const std::vector<std::string>& entries) {
  char resolved[PATH_MAX];
  std::string target = realpath(OutPath.c_str(), resolved) != nullptr ? resolved : OutPath;
  struct stat status = {};
  mode_t mode = stat(target.c_str(), &status) == 0 ? status.st_mode & 07777 : 0644;
  std::string temporary = target + ".XXXXXX";
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    // A folder that takes no new file: the file itself may still be written.
    std::FILE* file = std::fopen(target.c_str(), "wb");
    return file != nullptr ? WriteAndClose(file, entries) : errno;
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    int error = errno;
    close(descriptor);
    unlink(temporary.c_str());
    return error;
  }
  int error = fchmod(descriptor, mode) == 0 ? 0 : errno;
  int written = WriteAndClose(file, entries);
  error = error != 0 ? error : written;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    unlink(temporary.c_str());
  }
  return error;
}

int WriteShellEnvironment(int code) {
  std::vector<std::string> entries;
  ShellBlock block = BatchShellBlock(CurrentPc());
  if (block.Segment != 0) {  // no shell laid out: no variables
    entries = ReadEnvironmentEntries(CurrentPc(), block);
  }
  // Nowhere left to report a failure on standard error: the exit code says it.
  if (OnStandardError && !WriteEntries(stderr, entries)) {
    code = UsageFaultExit;
  }
  int error = 0;
  if (InPlace != nullptr) {
    error = WriteAndClose(InPlace, entries);
    InPlace = nullptr;
  } else if (Replaced) {
    error = ReplaceFile(entries);
    Replaced = false;
  }
  if (error != 0) {
    std::fprintf(stderr, "zembrix: %s\n", CannotWrite(error).c_str());
    code = UsageFaultExit;
  }
  return code;
}

bool IsRegularOrMissing(const char* path, struct stat& status) {
  return stat(path, &status) != 0 ? errno == ENOENT : S_ISREG(status.st_mode);
}

}  // namespace

void ForgetShellEnvironmentOut() {
  const char* path = NamedPath();
  struct stat status = {};
  if (path != nullptr && stat(path, &status) == 0 && S_ISREG(status.st_mode)) {
    int ignored = truncate(path, 0);  // one that cannot be written fails the run later
    (void)ignored;
  }
}

bool OpenShellEnvironmentOut(std::string& error) {
  SetExitHook(WriteShellEnvironment);
  const char* path = NamedPath();
  if (path == nullptr) {
    return true;
  }
  OutPath = path;
  struct stat status = {};
  if (IsRegularOrMissing(path, status)) {
    // Made (or emptied) now: a folder that is missing or cannot be written shows before the run.
    int descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      error = CannotWrite(errno);
      return false;
    }
    close(descriptor);
    Replaced = true;
    return true;
  }
  InPlace = std::fopen(path, "wb");
  if (InPlace == nullptr) {
    error = CannotWrite(errno);
    return false;
  }
  return true;
}

void ShowShellEnvironmentAtExit() {
  OnStandardError = true;
  SetExitHook(WriteShellEnvironment);
}
