// A CRT controller: an index port that selects a register and the data port
// right above it. Which registers read back depends on the chip.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/sim/simulated_pc.h"

enum class CrtcChip : uint8_t {
  Mc6845,  // MDA, CGA, Hercules, PGC: only the cursor and light pen registers read back
  Ega,     // start address, cursor and light pen read back
  Vga,     // every register and the index read back (MCGA too)
};

class CrtController : public SimulatedDevice {
 public:
  CrtController(uint16_t indexPort, CrtcChip chip);

  void Attach(SimulatedPc& pc);

  uint16_t IndexPort() const { return Index; }
  uint8_t Register(uint8_t number) const { return Registers[number % Registers.size()]; }
  void SetRegister(uint8_t number, uint8_t value) { Registers[number % Registers.size()] = value; }
  uint32_t DataWrites() const { return Writes; }

 private:
  bool Readable(uint8_t number) const;
  uint8_t ReadData() const;
  void WriteData(uint8_t value);

  uint16_t Index;
  CrtcChip Chip;
  uint8_t Selected = 0;
  uint32_t Writes = 0;
  std::array<uint8_t, 32> Registers{};
};
