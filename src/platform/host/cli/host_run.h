// One run of ZEMBRIX on a simulated machine, as ZEMBRIX.COM would run there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/simulated_pc.h"

// ZEMBRIX.COM's own message when the processor is older than an 80386, shown
// straight on the screen before it exits with 0.
constexpr char OldProcessorMessage[] = "ZEMBRIX needs an 80386 or later processor.";

// With `classifyAnyCpu` an older processor is examined like any other.
[[noreturn]] void RunOn(std::unique_ptr<SimulatedPc> pc, std::vector<std::string> arguments,
                        bool classifyAnyCpu);
