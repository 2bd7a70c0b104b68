// One run of ZEMBRIX on a simulated machine, as ZEMBRIX.COM would run there.
#pragma once

#include <memory>

#include "platform/host/com/command_tail.h"
#include "platform/host/sim/simulated_pc.h"

// With `classifyAnyCpu` an older processor is examined like any other.
[[noreturn]] void RunOn(std::unique_ptr<SimulatedPc> pc, const CommandTail& tail,
                        bool classifyAnyCpu);
