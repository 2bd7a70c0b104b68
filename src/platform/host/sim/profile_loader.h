// Machine profiles: TOML descriptions of simulated PCs, built in or read from
// a file. Every fault gives one message naming the source, the key and what
// it should hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/sim/builtin_profiles.h"
#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"

// What the host program runs on when nothing names a machine.
constexpr std::string_view DefaultMachineName = "dosbox-svga_s3";

// `machine` is a path to a profile file when it holds a '/' or ends in
// ".toml"; else it names a built-in profile (as FindBuiltinProfile takes it),
// or, when none is called so, a file that is there. Null, with the message in
// `error`, when the profile cannot be found, read or used.
std::unique_ptr<SimulatedPc> LoadMachine(std::string_view machine, std::string& error);

// The built-in profile that `name` names: its file stem in any letter case, or
// DOSBox's own machine= name (svga_s3 for dosbox-svga_s3). Null when none does.
const BuiltinProfile* FindBuiltinProfile(std::string_view name);
// The profile's one-line description; empty when it has none.
std::string ProfileDescription(const BuiltinProfile& profile);

// The profile's text; `source` names it in messages.
std::unique_ptr<SimulatedPc> LoadMachineText(std::string_view text, const std::string& source,
                                             std::string& error);
