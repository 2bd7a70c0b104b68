// The host program's side of the process services: the arguments the core reads.
#pragma once

#include <string>
#include <vector>

// The host program's arguments, as the DOS command tail would give them.
void SetHostArguments(std::vector<std::string> arguments);

// Called with ZEMBRIX's exit code as the program ends; returns the code to exit with.
using ExitHook = int (*)(int code);
void SetExitHook(ExitHook hook);
