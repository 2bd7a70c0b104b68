// How each finding's code reaches the errorlevel: one row per finding, in the
// order the classification applies them. What a batch file can test is what
// the help screen's charts list: the display code plus the rows-and-columns
// addition, the system code plus the processor's addition, or one other alone.
#pragma once

#include <stdint.h>

#include "base/option_set.h"

enum class Finding : uint8_t { Display, RowsCols, System, Cpu, DosVersion, Keyboard };

enum class LevelEffect : uint8_t {
  Replace,         // the code replaces the errorlevel
  ReplaceOrClear,  // as Replace, and without its flags the errorlevel becomes 0
  Add,             // the code is added, in 16 bits
};

struct ErrorlevelRule {
  Finding Of;
  OptionFlag Gate;
  OptionFlag AlsoGate = OptionFlag::None;  // none: the first flag alone
  LevelEffect Effect;
};

constexpr ErrorlevelRule ErrorlevelRules[] = {
    {.Of = Finding::Display,
     .Gate = OptionFlag::VideoWanted,
     .Effect = LevelEffect::ReplaceOrClear},
    {.Of = Finding::RowsCols, .Gate = OptionFlag::RowColWanted, .Effect = LevelEffect::Add},
    {.Of = Finding::System, .Gate = OptionFlag::SystemWanted, .Effect = LevelEffect::Replace},
    {.Of = Finding::Cpu, .Gate = OptionFlag::CpuWanted, .Effect = LevelEffect::Add},
    // Only in errorlevel mode: "+VER" alone names a variable and leaves the level.
    {.Of = Finding::DosVersion,
     .Gate = OptionFlag::ErrorlevelMode,
     .AlsoGate = OptionFlag::VersionWanted,
     .Effect = LevelEffect::Replace},
    {.Of = Finding::Keyboard, .Gate = OptionFlag::KeyboardWanted, .Effect = LevelEffect::Replace},
};

constexpr bool RulesInFindingOrder() {
  uint8_t index = 0;
  for (const ErrorlevelRule& rule : ErrorlevelRules) {
    if (static_cast<uint8_t>(rule.Of) != index++) {
      return false;
    }
  }
  return true;
}
static_assert(RulesInFindingOrder());

// The rule is chosen when compiling, so the table costs the program nothing.
template <Finding Of>
void ApplyErrorlevel(const OptionSet& options, uint16_t code, uint16_t& errorlevel) {
  constexpr ErrorlevelRule Rule = ErrorlevelRules[static_cast<uint8_t>(Of)];
  bool wanted = FlagOf(options, Rule.Gate) != 0;
  if constexpr (Rule.AlsoGate != OptionFlag::None) {
    wanted = wanted && FlagOf(options, Rule.AlsoGate) != 0;
  }
  if (!wanted) {
    if constexpr (Rule.Effect == LevelEffect::ReplaceOrClear) {
      errorlevel = 0;
    }
    return;
  }
  if constexpr (Rule.Effect == LevelEffect::Add) {
    errorlevel = static_cast<uint16_t>(errorlevel + code);
  } else {
    errorlevel = code;
  }
}
