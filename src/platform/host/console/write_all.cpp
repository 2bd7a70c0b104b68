// Whole writes to a descriptor, for every output of the host program.
#include "platform/host/console/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "hal/process_services.h"

namespace {

// What a shell reports for a program that SIGPIPE ended.
constexpr int ClosedPipeExit = 128 + SIGPIPE;

}  // namespace

bool WriteAll(int descriptor, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // The reader has gone, as in "zembrix NP | head": the end, quietly, as
    // for other Unix tools; the exit still restores the terminal and writes
    // what ZEMBRIX_ENV_OUT asks for.
    if (written < 0 && errno == EPIPE) {
      ProcessServices::Exit(ClosedPipeExit);
    }
    if (written <= 0) {
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

bool DescriptorOpen(int descriptor) {
  return fcntl(descriptor, F_GETFL) != -1;
}
