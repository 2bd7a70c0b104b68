// The console on the host: the standard Output is stdout; CrtOut is the
// terminal, or stderr when there is none.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/console_services.h"

namespace {

int CrtDescriptor = -1;

int Descriptor(OutputStream stream) {
  if (stream == OutputStream::Standard) {
    return STDOUT_FILENO;
  }
  if (CrtDescriptor < 0) {
    CrtDescriptor = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (CrtDescriptor < 0) {
      CrtDescriptor = STDERR_FILENO;
    }
  }
  return CrtDescriptor;
}

bool WriteAll(int descriptor, const char* text, size_t count) {
  while (count > 0) {
    ssize_t written = write(descriptor, text, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    text += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

namespace ConsoleServices {

bool OpenOutput(OutputStream stream) { return Descriptor(stream) >= 0; }
bool WriteOutput(OutputStream stream, const char* text, uint16_t count) {
  return WriteAll(Descriptor(stream), text, count);
}
bool FlushOutput(OutputStream /*stream*/) { return true; }
bool CloseOutput(OutputStream /*stream*/) { return true; }
bool KeyWaiting() { return false; }
uint8_t ReadKey() { return '\r'; }
uint8_t CursorRow() { return 1; }
void MoveCursor(uint8_t /*column*/, uint8_t /*row*/) {}
void DeleteRow() {}
void SetTextColor(uint8_t /*color*/) {}
void SetTextBackground(uint8_t /*color*/) {}

}  // namespace ConsoleServices
