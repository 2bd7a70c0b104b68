// The simulated video BIOS's INT 10h answers, by the BIOS's generation.
#include "platform/host/sim/video_bios.h"

#include "hal/pc_facts.h"

namespace {

using namespace PcFacts;

// Answers INT 10h through one handler that picks the function by AH, fills registers from the
// setup and then has the other parts scrambled. A function the configured BIOS lacks returns
// before changing or scrambling anything, so callers can tell it is missing by their registers
// coming back as passed.
constexpr uint8_t FunctionSupported = 0x12;  // AL after a VGA alternate-select call
constexpr uint8_t DisplayCombinationRead = 0x00;
constexpr uint8_t EmulationOn = 0x00;

bool HasEgaInformation(VideoBiosLevel level) {
  return level == VideoBiosLevel::Ega || level == VideoBiosLevel::Vga;
}

bool HasDisplayCombination(VideoBiosLevel level) {
  return level == VideoBiosLevel::Mcga || level == VideoBiosLevel::Vga;
}

}  // namespace

VideoBios::VideoBios(const VideoBiosSetup& setup, std::shared_ptr<RegisterGarbage> garbage)
    : Setup(setup), Garbage(std::move(garbage)) {}

void VideoBios::Attach(SimulatedPc& pc) {
  // The handler holds a bare `this`, so this object must outlive any interrupt raised on the
  // machine; Attach does not hand over ownership.
  pc.AddService(VideoInterrupt, [this](RegisterSet& registers) { Answer(registers); });
}

void VideoBios::Answer(RegisterSet& registers) {
  switch (registers.AH()) {
    case VideoGetMode:
      GetMode0F(registers);
      break;
    case VideoAlternateSelect:
      AlternateSelect12(registers);
      break;
    case VideoConvertibleDisplay:
      ConvertibleDisplay15(registers);
      break;
    case VideoDisplayCombination:
      DisplayCombination1A00(registers);
      break;
    case Video3270Table:
      Table3270_30(registers);
      break;
    default:
      break;
  }
}

void VideoBios::GetMode0F(RegisterSet& registers) {
  registers.SetAL(Setup.Mode);
  registers.SetAH(Setup.Columns);
  registers.SetBH(0);  // active page
  // BL is not part of the answer, so it may come back as garbage although BH is defined.
  Garbage->Scramble(registers, RegisterPart::AX | RegisterPart::BH);
}

void VideoBios::AlternateSelect12(RegisterSet& registers) {
  // BL selects the subfunction and is also overwritten by the answer; an unsupported call leaves
  // the selector in it.
  if (registers.BL() == EgaInfoSelector && HasEgaInformation(Setup.Level)) {
    registers.SetBH(Setup.EgaMonitorMono);
    registers.SetBL(Setup.EgaMemory);
    registers.CX = Setup.EgaSwitches;
    Garbage->Scramble(registers, RegisterPart::BX | RegisterPart::CX);
  } else if (registers.BL() == CursorEmulationSelector && Setup.Level == VideoBiosLevel::Vga) {
    // AL carries the request in and the answer out, so it must be read before SetAL replaces it.
    Emulating = registers.AL() == EmulationOn;
    registers.SetAL(FunctionSupported);
    Garbage->Scramble(registers, RegisterPart::AL);
  }
}

void VideoBios::ConvertibleDisplay15(RegisterSet& registers) {
  if (!Setup.ConvertibleDisplay) {
    return;
  }
  registers.AX = *Setup.ConvertibleDisplay;
  Garbage->Scramble(registers, RegisterPart::AX);
}

void VideoBios::DisplayCombination1A00(RegisterSet& registers) {
  if (registers.AL() != DisplayCombinationRead || !HasDisplayCombination(Setup.Level)) {
    return;
  }
  registers.SetAL(DisplayCombinationAnswer);
  registers.SetBL(Setup.DccActive);
  registers.SetBH(Setup.DccAlternate);
  // AH is left out of the mask, so a caller can rely only on AL to recognise the answer.
  Garbage->Scramble(registers, RegisterPart::AL | RegisterPart::BX);
}

void VideoBios::Table3270_30(RegisterSet& registers) {
  if (!Setup.Table3270) {
    return;
  }
  // The 32-bit value is split high word first: 12345678h returns CX=1234h and DX=5678h.
  registers.CX = static_cast<uint16_t>(*Setup.Table3270 >> 16);
  registers.DX = static_cast<uint16_t>(*Setup.Table3270 & 0xFFFF);
  Garbage->Scramble(registers, RegisterPart::CX | RegisterPart::DX);
}
