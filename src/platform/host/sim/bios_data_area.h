// The BIOS data area at segment 0040h, as the BIOS leaves it after start-up.
#pragma once

#include <cstdint>

#include "platform/host/sim/simulated_pc.h"

struct BiosDataSetup {
  uint8_t Mode = 3;
  uint8_t Columns = 80;
  uint16_t CrtcPort = 0x3D4;
  uint8_t RowsByte = 0;  // rows minus 1; only EGA and later BIOSes set it
  uint8_t EgaInfo = 0;
  uint8_t KeyboardFlags = 0;
};

void FillBiosDataArea(SimulatedPc& pc, const BiosDataSetup& setup);
