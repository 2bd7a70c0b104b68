/*
 * Writes a whole buffer to a descriptor, resuming after short or interrupted writes, and tells
 * whether a descriptor is open.
 */
#include "platform/host/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool WriteAll(int descriptor, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Zero counts as failure too; retrying it could loop forever.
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
