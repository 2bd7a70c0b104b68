// What runs before the main program.
#pragma once

// The probe unit's start-up, then the console unit's, which probes the
// display once more; the Hercules result of the first run is kept.
void RunStartUpProbes();
