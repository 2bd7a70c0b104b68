// The process on DOS: arguments from the command tail in the PSP, the exit
// through INT 21h, and a last-resort report straight to the screen.
#include "hal/console_services.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"
#include "hal/program.h"
#include "platform/dos/dos_interrupt.h"

namespace {

using namespace PcFacts;

constexpr uint8_t MaxArguments = 64;

struct ArgumentSpan {
  uint8_t Start;
  uint8_t Length;
};

constinit ArgumentSpan Arguments[MaxArguments] = {};
constinit uint8_t ArgumentTotal = 0;

bool IsBlank(uint8_t character) {
  return character == ' ' || character == '\t';
}

uint8_t TailByte(uint8_t index) {
  return MachineAccess::ReadByte(OwnSegment(), static_cast<uint16_t>(PspTail + index));
}

bool EndsTail(uint8_t character) {
  return character == '\r' || character == 0;
}

// The tail holds at most 127 bytes and ends at CR, whatever its length byte
// says. A tail that another program's EXEC built may hold a NUL: it ends there
// too, or the bytes after it would become a variable name.
void SplitCommandTail() {
  uint8_t limit = MachineAccess::ReadByte(OwnSegment(), PspTailLength);
  if (limit > 127) {
    limit = 127;
  }
  uint8_t length = 0;
  while (length < limit && !EndsTail(TailByte(length))) {
    ++length;
  }
  uint8_t at = 0;
  while (at < length && ArgumentTotal < MaxArguments) {
    while (at < length && IsBlank(TailByte(at))) {
      ++at;
    }
    if (at >= length) {
      return;
    }
    uint8_t start = at;
    while (at < length && !IsBlank(TailByte(at))) {
      ++at;
    }
    Arguments[ArgumentTotal++] = {start, static_cast<uint8_t>(at - start)};
  }
}

}  // namespace

namespace ProcessServices {

uint8_t ArgumentCount() {
  return ArgumentTotal;
}

void Argument(uint8_t index, LongText& text) {
  text.Clear();
  if (index == 0 || index > ArgumentTotal) {
    return;
  }
  const ArgumentSpan& span = Arguments[index - 1];
  for (uint8_t i = 0; i < span.Length; ++i) {
    text.Append(static_cast<char>(TailByte(static_cast<uint8_t>(span.Start + i))));
  }
}

void ReportFatal(TextView line) {
  ConsoleServices::WriteOutput(OutputStream::Crt, "\r\n", 2);
  ConsoleServices::WriteOutput(OutputStream::Crt, line.Data, line.Length);
  ConsoleServices::WriteOutput(OutputStream::Crt, "\r\n", 2);
}

void Exit(uint8_t code) {
  RegisterSet in;
  in.AX = RegisterSet::Join(DosExit, code);
  RaiseInterrupt(DosInterrupt, in);
  __builtin_unreachable();
}

}  // namespace ProcessServices

extern "C" [[noreturn]] void ZembrixDosMain() {
  SplitCommandTail();
  RunZembrix();
}
