// The process's arguments on DOS: spans of the command tail in the PSP. It
// reaches the tail only through the machine access, so the fuzz build runs
// the same splitter on its own memory.
#include "platform/dos/command_tail.h"

#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"

namespace {

using namespace PcFacts;

constexpr uint8_t MaxArguments = 64;  // a tail of 127 bytes holds no more
constexpr uint8_t MaxTail = 127;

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
  return MachineAccess::ReadByte(MachineAccess::ProgramSegment(),
                                 static_cast<uint16_t>(PspTail + index));
}

bool EndsTail(uint8_t character) {
  return character == '\r' || character == 0;
}

}  // namespace

// The tail holds at most 127 bytes and ends at CR, whatever its length byte
// says. A tail that another program's EXEC built may hold a NUL: it ends there
// too, or the bytes after it would become a variable name.
void SplitCommandTail() {
  uint8_t limit = MachineAccess::ReadByte(MachineAccess::ProgramSegment(), PspTailLength);
  if (limit > MaxTail) {
    limit = MaxTail;
  }
  // One pass, each byte read once: the arguments grow as their bytes come.
  uint8_t total = 0;
  bool inWord = false;
  for (uint8_t at = 0; at < limit; ++at) {
    uint8_t character = TailByte(at);
    if (EndsTail(character)) {
      break;
    }
    if (IsBlank(character)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      if (total == MaxArguments) {
        break;
      }
      Arguments[total++] = {at, 0};
      inWord = true;
    }
    ++Arguments[total - 1].Length;
  }
  ArgumentTotal = total;
}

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

}  // namespace ProcessServices
