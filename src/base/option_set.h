// The flags taken from the command line, and the leftover text that names the
// video variable (or carries the EDEBUG level).
#pragma once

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
