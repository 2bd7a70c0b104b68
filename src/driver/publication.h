#pragma once

#include <stdint.h>

#include "classify/detection_texts.h"

// Writes the findings into the master environment (variable mode) or leaves
// them in the errorlevel, refreshes ENV, and prints the DEBUG report.
void PublishResults(DetectionTexts& texts, uint16_t& errorlevel);
