// The classification: the probe's raw facts and the options in, the published
// texts and the errorlevel out. Nothing here touches the machine.
#pragma once

#include <stdint.h>

#include "base/option_set.h"
#include "classify/detection_texts.h"
#include "probe/probe_state.h"

// Asks which monitor hangs on the CGA; 'M' or 'S'.
using MonitorQuestion = char (*)();

// The display decision, then the five secondary steps below, in this order.
// A CGA under +P asks the question in the middle of the decision.
void ClassifyDisplay(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                     uint16_t& errorlevel, MonitorQuestion askMonitor);

void ClassifyRowsCols(const ProbeStateRecord& probe, const OptionSet& options,
                      DetectionTexts& texts, uint16_t& errorlevel);
void ClassifySystem(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                    uint16_t& errorlevel);
void ClassifyCpu(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                 uint16_t& errorlevel);
void ClassifyDosVersion(const ProbeStateRecord& probe, const OptionSet& options,
                        DetectionTexts& texts, uint16_t& errorlevel);
void ClassifyKeyboard(const ProbeStateRecord& probe, const OptionSet& options,
                      DetectionTexts& texts, uint16_t& errorlevel);
