// The processor class by how it treats its flags and a shift by 33, and the
// model bytes from the BIOS system configuration service.
#include "probe/cpu_probe.h"

#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "probe/probe_call.h"
#include "probe/probe_state.h"

namespace {

constexpr uint8_t WholeShiftCount = 33;     // an 80186 and later take it mod 32
constexpr uint8_t LastUnaskedModel = 0xFC;  // models above it have no configuration service

}  // namespace

void ProbeCpu() {
  using namespace PcFacts;
  uint16_t saved = MachineAccess::ReadFlags();
  MachineAccess::WriteFlags(0x0000);
  uint16_t forced = MachineAccess::ReadFlags();
  uint8_t cpuClass;
  if ((forced & FlagsBit15) != 0) {
    // 8086, 8088 and 80186 hold bits 12 to 15 at 1; only the shift tells them apart.
    uint16_t value = static_cast<uint16_t>(((forced << 1) & 0xFF00) | 0x01);
    cpuClass = MachineAccess::ShiftLeftByCount(value, WholeShiftCount) == 0 ? CpuClassCode::I8086
                                                                            : CpuClassCode::I80186;
  } else {
    MachineAccess::WriteFlags(FlagsNtIopl);
    // An 80286 in real mode keeps bits 12 to 14 clear.
    cpuClass = (MachineAccess::ReadFlags() & FlagsNtIopl) == 0 ? CpuClassCode::I80286
                                                               : CpuClassCode::I80386;
  }
  ProbeState.CpuClass = cpuClass;
  MachineAccess::WriteFlags(saved);
}

void ReadModelBytes() {
  using namespace PcFacts;
  if (ProbeState.ModelByte > LastUnaskedModel) {
    return;
  }
  const RegisterSet& registers =
      ProbeCall(SystemInterrupt, RegisterSet::Join(SystemConfiguration, 0));
  // INT clears the interrupt flag on entry, and a BIOS handler that returns
  // with RETF 2 to hand back its carry leaves it clear: the timer and the
  // keyboard would stay off for the rest of the run.
  MachineAccess::EnableInterrupts();
  if (registers.Carry != 0) {
    return;
  }
  ProbeState.ModelByte = MachineAccess::ReadByte(
      registers.ES, static_cast<uint16_t>(registers.BX + ConfigModelOffset));
  ProbeState.SubmodelByte = MachineAccess::ReadByte(
      registers.ES, static_cast<uint16_t>(registers.BX + ConfigSubmodelOffset));
}
