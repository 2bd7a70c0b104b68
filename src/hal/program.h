// What a platform calls of the core: the program's entry, run once, and its
// orderly end, which a platform's Ctrl-Break takes too.
#pragma once

#include <stdint.h>

// Start-up probes, then the main program; ends through EndProgram with the
// main program's code.
[[noreturn]] void RunZembrix();
// Closes what is open (each close checked) and exits with the code.
[[noreturn]] void EndProgram(uint8_t exitCode);
