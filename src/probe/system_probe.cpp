// The facts read just before the classification: model bytes, DOS version,
// keyboard flags.
#include "probe/system_probe.h"

#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "probe/cpu_probe.h"
#include "probe/probe_state.h"

void ProbeSystemFacts() {
  using namespace PcFacts;
  ReadModelBytes();
  RegisterSet in;
  in.SetAH(DosGetVersion);
  RegisterSet out = MachineAccess::CallInterrupt(DosInterrupt, in);
  ProbeState.DosMajor = out.AL();
  ProbeState.DosMinor = out.AH();
  ProbeState.KeyboardFlags = MachineAccess::ReadByte(BiosDataSegment, BdaKeyboardFlags);
}
