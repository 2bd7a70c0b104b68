// INT 21h AH=30h: the DOS version, major in AL and minor in AH.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/sim/register_garbage.h"
#include "platform/host/sim/simulated_pc.h"

void AnswerDosVersion(SimulatedPc& pc, uint8_t major, uint8_t minor,
                      const std::shared_ptr<RegisterGarbage>& garbage);
