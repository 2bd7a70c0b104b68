// A fresh simulated machine for each test, and the program's globals as they
// stand when a run begins; RunStartUpProbes is the driver's own.
#pragma once

#include <string_view>

#include "driver/start_up.h"
#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"

// Builds and installs the machine; a fault fails the test. Clears ProbeState
// and the options as well.
SimulatedPc& InstallPlan(const MachinePlan& plan);
SimulatedPc& InstallBuiltin(std::string_view name);

// A machine with one adapter and nothing else chosen.
MachinePlan PlanWith(AdapterKind kind, MonitorKind monitor = MonitorKind::Color);
