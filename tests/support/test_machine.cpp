/*
 * Turns a plan or a built-in profile name into the installed simulated PC. Both ways build the
 * machine first and hand it to one helper, which resets the probe results and options before
 * installing it, so a test has to set its own options and facts after the call.
 */
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/options.h"
#include "platform/host/sim/machine_builder.h"
#include "platform/host/sim/profile_loader.h"
#include "probe/probe_state.h"

namespace {

// The options when the command line asks for nothing: video and row/column
// detection on, variable mode.
void ResetOptions() {
  Options = {};
  Options.VideoWanted = 1;
  Options.RowColWanted = 1;
}

SimulatedPc& Install(std::unique_ptr<SimulatedPc> pc, const std::string& error) {
  ProbeState = {};
  ResetOptions();
  // The failure is recorded without stopping the test, so a default machine takes the place of the
  // missing one and the returned reference stays usable.
  if (pc == nullptr) {
    ADD_FAILURE() << "machine not built: " << error;
    pc = std::make_unique<SimulatedPc>();
  }
  InstallPc(std::move(pc));
  return CurrentPc();
}

}  // namespace

SimulatedPc& InstallPlan(const MachinePlan& plan) {
  std::string error;
  auto pc = BuildMachine(plan, error);
  return Install(std::move(pc), error);
}

SimulatedPc& InstallBuiltin(std::string_view name) {
  std::string error;
  auto pc = LoadMachine(name, error);
  return Install(std::move(pc), error);
}

MachinePlan PlanWith(AdapterKind kind, MonitorKind monitor) {
  MachinePlan plan;
  plan.Adapters.push_back({kind, monitor});
  return plan;
}
