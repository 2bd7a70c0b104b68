#pragma once

#include <stdint.h>

// The whole run after the platform has come up: start-up probes, then the main
// program. Returns only through EndProgram.
[[noreturn]] void RunZembrix();
