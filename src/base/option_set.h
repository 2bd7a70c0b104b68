// The flags taken from the command line, and the leftover text that names the
// video variable (or carries the EDEBUG level).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "base/bounded_string.h"

struct OptionSet {
  uint8_t DebugReport;
  uint8_t ErrorlevelDebug;
  uint8_t VideoWanted;
  uint8_t SystemWanted;
  uint8_t CpuWanted;
  uint8_t RowColWanted;
  uint8_t ErrorlevelMode;
  uint8_t ShortNames;
  uint8_t PromptMonitor;
  uint8_t NoPause;
  uint8_t VersionWanted;
  uint8_t ShortVersionVar;
  uint8_t KeyboardWanted;
  uint8_t EnvFreeWanted;
  uint8_t EnvTotalWanted;
  LineText CommandText;
};

// The one-byte flags by name, for the tables that set and test them: a member
// pointer would cost four bytes a use in the DOS program.
enum class OptionFlag : uint8_t {
  DebugReport = offsetof(OptionSet, DebugReport),
  ErrorlevelDebug = offsetof(OptionSet, ErrorlevelDebug),
  VideoWanted = offsetof(OptionSet, VideoWanted),
  SystemWanted = offsetof(OptionSet, SystemWanted),
  CpuWanted = offsetof(OptionSet, CpuWanted),
  RowColWanted = offsetof(OptionSet, RowColWanted),
  ErrorlevelMode = offsetof(OptionSet, ErrorlevelMode),
  ShortNames = offsetof(OptionSet, ShortNames),
  PromptMonitor = offsetof(OptionSet, PromptMonitor),
  VersionWanted = offsetof(OptionSet, VersionWanted),
  ShortVersionVar = offsetof(OptionSet, ShortVersionVar),
  KeyboardWanted = offsetof(OptionSet, KeyboardWanted),
  EnvFreeWanted = offsetof(OptionSet, EnvFreeWanted),
  EnvTotalWanted = offsetof(OptionSet, EnvTotalWanted),
  None = 0xFF,  // no flag
};

inline uint8_t& FlagOf(OptionSet& options, OptionFlag flag) {
  return reinterpret_cast<uint8_t*>(&options)[static_cast<uint8_t>(flag)];
}
inline uint8_t FlagOf(const OptionSet& options, OptionFlag flag) {
  return reinterpret_cast<const uint8_t*>(&options)[static_cast<uint8_t>(flag)];
}
