// The facts read just before the classification: model bytes, DOS version,
// keyboard flags.
#include "probe/system_probe.h"

#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "probe/cpu_probe.h"
#include "probe/probe_call.h"
#include "probe/probe_state.h"

void ProbeSystemFacts() {
  using namespace PcFacts;
  ReadModelBytes();
  const RegisterSet& registers = ProbeCall(DosInterrupt, RegisterSet::Join(DosGetVersion, 0));
  ProbeState.DosMajor = registers.AL();
  ProbeState.DosMinor = registers.AH();
  ProbeState.KeyboardFlags = MachineAccess::ReadByte(BiosDataSegment, BdaKeyboardFlags);
}
