#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

void ClassifyDisplay(ResultText& videoText, ResultText& rowText, ResultText& colText,
                     ResultText& sysText, ResultText& cpuText, ResultText& verText,
                     ResultText& kbdText, uint16_t& errorlevel, bool shortNames);

// Returns 'M' or 'S'.
char AskCgaMonitor();

void ClassifyRowsCols(ResultText& rowText, ResultText& colText, uint16_t& errorlevel);
void ClassifySystem(ResultText& sysText, uint16_t& errorlevel);
void ClassifyCpu(ResultText& cpuText, uint16_t& errorlevel);
void ClassifyDosVersion(ResultText& verText, uint16_t& errorlevel);
void ClassifyKeyboard(ResultText& kbdText, uint16_t& errorlevel);
