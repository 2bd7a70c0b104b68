// The status register of a display adapter (3BAh for monochrome adapters, 3DAh
// for colour ones). Each read advances the beam a little, so bits toggle as
// reads go by; a Hercules card shows its vertical retrace in bit 7 and its
// identification in bits 4 to 6, an MDA holds bit 7 at 1.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"

enum class StatusKind : uint8_t {
  Mda,       // bit 0 horizontal drive, bit 3 video; bits 4 to 7 read 1
  Hercules,  // as the MDA, but bit 7 is 0 during vertical retrace and bits 4 to 6 carry the id
  Cga,       // bit 0 display enable, bit 3 vertical retrace; bits 4 to 7 read 1
  Ega,       // input status 1: bits 0 and 3 as the CGA's, the rest 0
};

class VideoStatusPort : public SimulatedDevice {
 public:
  VideoStatusPort(uint16_t port, StatusKind kind, uint8_t herculesId = 0,
                  RetraceTiming retrace = {});

  void Attach(SimulatedPc& pc);
  // Hostile hardware: every read gives this value.
  void StickAt(uint8_t value) { Stuck = value; }

  uint16_t Port() const { return Number; }
  uint32_t Reads() const { return ReadCount; }

 private:
  uint8_t Read();

  uint16_t Number;
  StatusKind Kind;
  uint8_t Id;
  RetraceTiming Retrace;
  std::optional<uint8_t> Stuck;
  uint32_t ReadCount = 0;
};
