// The machine profiles built into the host program: machines/*.toml, embedded
// when building (the definition is generated).
#pragma once

#include <span>
#include <string_view>

struct BuiltinProfile {
  std::string_view Name;  // the file's stem, e.g. "dosbox-cga"
  std::string_view Text;
};

std::span<const BuiltinProfile> BuiltinProfiles();
