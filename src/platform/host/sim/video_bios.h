// INT 10h as the machine's video BIOS answers it. What a BIOS knows depends on
// its generation: the planar BIOS of the PC, XT and AT knows only the old
// functions, an EGA's ROM adds the EGA information, the PS/2 BIOSes add the
// display combination code. Functions a BIOS lacks leave the registers alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/sim/register_garbage.h"
#include "platform/host/sim/simulated_pc.h"

enum class VideoBiosLevel : uint8_t {
  Planar,  // PC, XT, AT: no EGA information, no display combination
  Ega,     // EGA option ROM
  Mcga,    // PS/2 Models 25 and 30: display combination, no EGA information
  Vga,     // VGA: both, and cursor emulation
};

struct VideoBiosSetup {
  VideoBiosLevel Level = VideoBiosLevel::Planar;
  uint8_t Mode = 3;
  uint8_t Columns = 80;
  uint8_t DccActive = 0;
  uint8_t DccAlternate = 0;
  uint8_t EgaMonitorMono = 0;  // BH of the EGA information: 0 colour, 1 mono
  uint8_t EgaMemory = 3;       // BL: 3 = 256 KiB
  uint8_t EgaSwitches = 0x09;  // CL: the card's configuration switches
  std::optional<uint16_t> ConvertibleDisplay;
  // Segment and offset of the 3270 PC configuration table, when there is one.
  std::optional<uint32_t> Table3270;
};

class VideoBios : public SimulatedDevice {
 public:
  VideoBios(const VideoBiosSetup& setup, std::shared_ptr<RegisterGarbage> garbage);

  void Attach(SimulatedPc& pc);

  bool CursorEmulation() const { return Emulating; }

 private:
  void Answer(RegisterSet& registers);
  void GetMode0F(RegisterSet& registers);
  void AlternateSelect12(RegisterSet& registers);
  void ConvertibleDisplay15(RegisterSet& registers);
  void DisplayCombination1A00(RegisterSet& registers);
  void Table3270_30(RegisterSet& registers);

  VideoBiosSetup Setup;
  std::shared_ptr<RegisterGarbage> Garbage;
  bool Emulating = false;
};
