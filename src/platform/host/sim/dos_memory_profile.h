// The DOS side of a machine profile: memory arena chain, PSPs, environments.
#pragma once

#include <toml++/toml.h>
#include <string>

#include "platform/host/sim/simulated_pc.h"

// Lays out DOS's memory in the machine as the profile's [dos] table says (an
// empty table gives a DOSBox-like shell). Leaves a non-empty error text when
// the table is not valid.
void ApplyDosMemoryProfile(const toml::table& dos, SimulatedPc& pc, std::string& error);
