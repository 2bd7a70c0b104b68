// The display probe: what adapters and displays the machine has, recorded raw
// in ProbeState. Run twice at start-up; the second run keeps the Hercules result.
#pragma once

void ProbeDisplay();
