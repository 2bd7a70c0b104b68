// The host program's side of the process services: the arguments the core reads.
#pragma once

#include <string>
#include <vector>

// The host program's arguments, as the DOS command tail would give them.
void SetHostArguments(std::vector<std::string> arguments);
