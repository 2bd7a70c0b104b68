// Placeholder until the DOS memory layout lands: lays out nothing.
#include "platform/host/sim/dos_memory_profile.h"

void ApplyDosMemoryProfile(const toml::table& /*dos*/, SimulatedPc& /*pc*/,
                           std::string& /*error*/) {}
