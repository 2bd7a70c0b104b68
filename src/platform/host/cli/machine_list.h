// The built-in machines in the order a reader looks for them: by family, the
// families as IBM brought them out, then the emulators and the test machines.
#pragma once

#include <vector>

#include "platform/host/sim/builtin_profiles.h"

std::vector<const BuiltinProfile*> ProfilesByFamily();

// --list-machines: a line each, name and description, within 80 columns.
void PrintMachineList();
