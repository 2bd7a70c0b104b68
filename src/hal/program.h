// The program's entry and its two ends. The platform runs RunZembrix; the core,
// and a platform's Ctrl-Break, end the program through EndProgram; an output
// that fails ends it through RunTimeError. The driver defines all three.
#pragma once

#include <stdint.h>

#include "hal/console_services.h"

// Run-time errors that end the program, numbered as the old DOS run-times did;
// the number is the exit code.
enum class RunTimeFault : uint8_t {
  WriteFailed = 101,
  NotOpen = 103,
  OpenFailed = 102,
};

// Start-up probes, then the main program; exits with the main program's code.
[[noreturn]] void RunZembrix();
// Closes what is open (each close checked) and exits with the code.
[[noreturn]] void EndProgram(uint8_t exitCode);
// Reports the fault on the stream and exits with its number; touches neither
// output file again.
[[noreturn]] void RunTimeError(RunTimeFault fault, OutputStream stream);
