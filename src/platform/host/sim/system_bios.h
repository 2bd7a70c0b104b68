// The system board's ROM: the model byte at F000:FFFE and, on BIOSes from
// 1986 on, the system configuration table that INT 15h AH=C0h points at.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/sim/register_garbage.h"
#include "platform/host/sim/simulated_pc.h"

struct SystemBiosSetup {
  uint8_t ModelByte = 0xFC;
  std::optional<uint8_t> ConfigModel;  // unset: the BIOS lacks the configuration service
  uint8_t ConfigSubmodel = 0;
};

class SystemBios : public SimulatedDevice {
 public:
  // Where IBM's BIOSes keep the table.
  static constexpr uint16_t ConfigTableOffset = 0xE6F5;

  SystemBios(const SystemBiosSetup& setup, std::shared_ptr<RegisterGarbage> garbage);

  // Maps the ROM and fills it; answers INT 15h.
  void Attach(SimulatedPc& pc);

 private:
  void SystemConfigurationC0(RegisterSet& registers) const;

  SystemBiosSetup Setup;
  std::shared_ptr<RegisterGarbage> Garbage;
};
