// The processor test and the model bytes of the system configuration service.
#pragma once

void ProbeCpu();
void ReadModelBytes();
