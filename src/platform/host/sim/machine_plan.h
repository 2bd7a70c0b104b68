// What a simulated machine is made of, as a profile describes it. Unset
// optional fields take the value that the machine's hardware implies.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/sim/simulated_pc.h"

enum class AdapterKind : uint8_t {
  Mda,
  Cga,
  Ega,
  Vga,
  Mcga,
  Pgc,
  Hercules,
  HerculesPlus,
  HerculesInColor,
};

enum class MonitorKind : uint8_t { Color, Mono };

struct AdapterPlan {
  AdapterKind Kind = AdapterKind::Cga;
  MonitorKind Monitor = MonitorKind::Color;  // chosen only for EGA, VGA and MCGA
};

// A Hercules card's vertical retrace as the status port shows it: in every
// Period reads, the last Length ones are taken during retrace.
struct RetraceTiming {
  uint32_t Period = 0;
  uint32_t Length = 0;
};

struct MachinePlan {
  // System board, BIOS and DOS.
  uint8_t ModelByte = 0xFC;            // F000:FFFE
  std::optional<uint8_t> ConfigModel;  // INT 15h AH=C0h table byte 2; unset: no service
  uint8_t ConfigSubmodel = 0;          // table byte 3
  CpuKind Cpu = CpuKind::I80386;
  uint8_t KeyboardFlags = 0;  // 0040:0096
  uint16_t MemoryKb = 640;
  uint8_t DosMajor = 5;
  uint8_t DosMinor = 0;

  // Video: the first adapter is the active one.
  std::vector<AdapterPlan> Adapters;
  std::optional<uint8_t> Mode;  // INT 10h AH=0Fh AL
  uint8_t Columns = 80;
  std::optional<uint8_t> RowsByte;   // 0040:0084
  std::optional<uint8_t> EgaInfo;    // 0040:0087
  std::optional<uint8_t> DccActive;  // display combination answer, instead of the adapters' codes
  std::optional<uint8_t> DccAlternate;
  std::optional<uint8_t> Display3270;          // the 3270 PC table exists, with this byte 2
  std::optional<uint16_t> ConvertibleDisplay;  // INT 10h AH=15h answers with this AX
  std::optional<RetraceTiming> Retrace;        // Hercules cards
  std::optional<uint8_t> HerculesId;           // status bits 4 to 6, instead of the card's own

  // Hostile hardware, for robustness tests.
  std::optional<uint8_t> StuckStatus;  // port 3BAh reads this, always
  bool GarbageRegisters = false;       // BIOS services scramble registers they do not define
};
