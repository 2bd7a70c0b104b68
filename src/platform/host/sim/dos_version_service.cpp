// The simulated DOS's INT 21h AH=30h answer.
#include "platform/host/sim/dos_version_service.h"

#include "hal/pc_facts.h"

namespace {

// Hooks the DOS interrupt with a handler that answers one function from the captured version
// numbers and returns with the registers untouched for any other AH. For version 3.30 it gives AL
// = 3 and AH = 30.
constexpr uint8_t OemIbm = 0x00;  // BH

}  // namespace

void AnswerDosVersion(SimulatedPc& pc, uint8_t major, uint8_t minor,
                      const std::shared_ptr<RegisterGarbage>& garbage) {
  pc.AddService(PcFacts::DosInterrupt, [major, minor, garbage](RegisterSet& registers) {
    if (registers.AH() != PcFacts::DosGetVersion) {
      return;
    }
    registers.AX = RegisterSet::Join(minor, major);
    registers.BX = RegisterSet::Join(OemIbm, 0);
    registers.CX = 0;  // BL:CX user serial number
    garbage->Scramble(registers, RegisterPart::AX | RegisterPart::BX | RegisterPart::CX);
  });
}
