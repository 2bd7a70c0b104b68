// The probe unit's start-up.
#pragma once

// The probe unit's start-up: clears the submodel, runs the display probe with
// the Hercules test enabled, then the processor test.
void ProbeUnitStartUp();
