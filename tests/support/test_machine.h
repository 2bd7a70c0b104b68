// A fresh simulated machine for each test, and the program's globals as they
// stand when a run begins.
#pragma once

#include <string_view>

#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"

// Builds and installs the machine; a fault fails the test. Clears ProbeState
// and the options as well.
SimulatedPc& InstallPlan(const MachinePlan& plan);
SimulatedPc& InstallBuiltin(std::string_view name);

// What happens before the main program: the probe unit's start-up, then the
// console unit's second display probe.
void RunStartUpProbes();

// A machine with one adapter and nothing else chosen.
MachinePlan PlanWith(AdapterKind kind, MonitorKind monitor = MonitorKind::Color);
