// The host program's --com=FILE: that build of ZEMBRIX.COM, instead of the
// built-in core, on the simulated machine, with the same outputs and exit.
#pragma once

#include <memory>
#include <string>

#include "platform/host/com/command_tail.h"
#include "platform/host/sim/simulated_pc.h"

// The exit code when the emulator had to stop the program.
constexpr int ComStopped = 3;

[[noreturn]] void RunComOn(std::unique_ptr<SimulatedPc> pc, const std::string& path,
                           const CommandTail& tail);
