// Publication of the findings, after the detection or the EDEBUG reading.
#pragma once

#include <stdint.h>

#include "classify/detection_texts.h"

// Writes the findings into the master environment (variable mode) or leaves
// them in the errorlevel, refreshes ENV, and prints the DEBUG report.
void PublishResults(DetectionTexts& texts, uint16_t& errorlevel);

// The exit code of a run whose variable name no shell can store.
constexpr uint8_t InvalidNameExitCode = 1;

// False, with its one-line message written, when variable mode would name
// the video variable with a name holding '='.
bool CheckVariableName();
