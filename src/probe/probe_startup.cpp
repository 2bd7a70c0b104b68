// The probe unit's start-up.
#include "probe/probe_startup.h"

#include "probe/cpu_probe.h"
#include "probe/display_probe.h"
#include "probe/probe_state.h"

void ProbeUnitStartUp() {
  ProbeState.SubmodelByte = 0;
  // Must precede ProbeDisplay, which skips its Hercules test at 0 and ends by clearing this.
  ProbeState.FirstRun = 1;
  ProbeDisplay();
  ProbeCpu();
}
