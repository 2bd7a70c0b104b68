// The process on DOS: the exit through INT 21h and a last-resort report
// straight to the screen; the arguments come from command_tail.cpp.
#include "hal/console_services.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"
#include "hal/program.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_interrupt.h"

namespace ProcessServices {

using namespace PcFacts;

void ReportFatal(TextView line) {
  ConsoleServices::WriteOutput(OutputStream::Crt, "\r\n", 2);
  ConsoleServices::WriteOutput(OutputStream::Crt, line.Data, line.Length);
  ConsoleServices::WriteOutput(OutputStream::Crt, "\r\n", 2);
}

// Raised here, not through DosInterruptCall: DOS does not come back, so
// nothing has to be kept or handed back.
void Exit(uint8_t code) {
  asm volatile("int %1" : : "a"(RegisterSet::Join(DosExit, code)), "i"(DosInterrupt) : "memory");
  __builtin_unreachable();
}

}  // namespace ProcessServices

extern "C" [[noreturn]] void ZembrixDosMain() {
  SplitCommandTail();
  RunZembrix();
}
