// Hostile BIOS services: registers that a function does not define come back
// with garbage in them, as some BIOSes leave them.
#pragma once

#include <cstdint>
#include <random>

#include "hal/register_set.h"

// The parts of a register set that a function defines on return.
namespace RegisterPart {
constexpr uint16_t AL = 0x0001;
constexpr uint16_t AH = 0x0002;
constexpr uint16_t BL = 0x0004;
constexpr uint16_t BH = 0x0008;
constexpr uint16_t CX = 0x0010;
constexpr uint16_t DX = 0x0020;
constexpr uint16_t DI = 0x0040;
constexpr uint16_t ES = 0x0080;
constexpr uint16_t AX = AL | AH;
constexpr uint16_t BX = BL | BH;
}  // namespace RegisterPart

class RegisterGarbage {
 public:
  explicit RegisterGarbage(bool enabled) : Enabled(enabled) {}

  // Overwrites every part outside `defined` when enabled; otherwise leaves
  // them as the caller passed them.
  void Scramble(RegisterSet& registers, uint16_t defined);

 private:
  bool Enabled;
  std::minstd_rand Random{0x2E2E};  // fixed seed: a failing run repeats
};
