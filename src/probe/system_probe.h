// The facts read just before the classification.
#pragma once

// The facts the classification needs besides the display and the processor:
// the model bytes once more, the DOS version and the keyboard flags.
void ProbeSystemFacts();
