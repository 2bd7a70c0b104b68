// What the core needs of the process: its arguments, a last-resort report
// channel and the exit.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

namespace ProcessServices {

uint8_t ArgumentCount();
// 1-based, as the shell counts them; blanks never occur inside an argument.
void Argument(uint8_t index, LongText& text);
// Written past both text outputs, for the run-time error report.
void ReportFatal(TextView line);
[[noreturn]] void Exit(uint8_t code);

}  // namespace ProcessServices
