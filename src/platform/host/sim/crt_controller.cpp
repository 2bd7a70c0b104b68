// The CRT controller's two ports, and which registers each chip reads back.
#include "platform/host/sim/crt_controller.h"

#include "hal/pc_facts.h"

namespace {

constexpr uint8_t RegisterCount6845 = 18;  // R0 to R17
constexpr uint8_t RegisterCountEga = 25;   // 00h to 18h
constexpr uint8_t CursorHigh = 0x0E;
constexpr uint8_t LightPenLow = 0x11;
constexpr uint8_t StartHigh = 0x0C;
constexpr uint8_t WriteOnlyReads = 0x00;  // the chips drive zeros for write-only registers
constexpr uint8_t OpenBus = 0xFF;

}  // namespace

CrtController::CrtController(uint16_t indexPort, CrtcChip chip) : Index(indexPort), Chip(chip) {
  // The cursor after the BIOS's start-up message, second row of 80 columns.
  Registers[CursorHigh] = 0x00;
  Registers[PcFacts::CrtcCursorLow] = 0x50;
}

void CrtController::Attach(SimulatedPc& pc) {
  pc.ClaimPort(
      Index, [this] { return Chip == CrtcChip::Vga ? Selected : OpenBus; },
      [this](uint8_t value) { Selected = static_cast<uint8_t>(value & 0x1F); });
  pc.ClaimPort(
      static_cast<uint16_t>(Index + 1), [this] { return ReadData(); },
      [this](uint8_t value) { WriteData(value); });
}

bool CrtController::Readable(uint8_t number) const {
  switch (Chip) {
    case CrtcChip::Mc6845:
      return number >= CursorHigh && number <= LightPenLow;
    case CrtcChip::Ega:
      return number >= StartHigh && number <= LightPenLow;
    case CrtcChip::Vga:
      return number < RegisterCountEga;
  }
  return false;
}

uint8_t CrtController::ReadData() const {
  return Readable(Selected) ? Registers[Selected] : WriteOnlyReads;
}

void CrtController::WriteData(uint8_t value) {
  uint8_t count = Chip == CrtcChip::Mc6845 ? RegisterCount6845 : RegisterCountEga;
  if (Selected < count) {
    Registers[Selected] = value;
    ++Writes;
  }
}
