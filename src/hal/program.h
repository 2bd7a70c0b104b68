// What the core offers the platform that runs it: the whole run, and the
// program's orderly end, which a platform's Ctrl-Break takes as well.
#pragma once

#include <stdint.h>

// Start-up probes, then the main program. Returns only through EndProgram.
[[noreturn]] void RunZembrix();
// Closes what is open (each close checked) and exits with the code.
[[noreturn]] void EndProgram(uint8_t exitCode);
