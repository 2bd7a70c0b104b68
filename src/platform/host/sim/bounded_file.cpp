// Regular files only, and never more than one byte past the largest size.
#include "platform/host/sim/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Built forwards: g++ 12 at -O3 warns falsely (restrict) on string::insert here.
std::string Grouped(size_t number) {
  std::string digits = std::to_string(number);
  std::string grouped;
  for (size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) {
      grouped += ',';
    }
    grouped += digits[at];
  }
  return grouped;
}

}  // namespace

bool ReadBoundedFile(const std::string& path, size_t largest, const char* what, std::string& bytes,
                     std::string& error) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  struct stat status = {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    bool folder = S_ISDIR(status.st_mode);
    close(file);
    error = path +
            (folder ? ": is a folder, not " : ": is no regular file (a device, a pipe), so not ") +
            what;
    return false;
  }
  char buffer[4096];
  for (;;) {
    ssize_t got = read(file, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      error = path + ": cannot be read: " + std::strerror(errno);
      close(file);
      return false;
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > largest) {
      close(file);
      error = path + ": more than " + Grouped(largest) + " bytes, too large for " + what;
      bytes.clear();
      return false;
    }
  }
  close(file);
  return true;
}
