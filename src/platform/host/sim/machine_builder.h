// Puts a simulated PC together from its description.
#pragma once

#include <memory>
#include <string>

#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"

// Null with a reason in `error` when two devices claim the same port or memory.
std::unique_ptr<SimulatedPc> BuildMachine(const MachinePlan& plan, std::string& error);
