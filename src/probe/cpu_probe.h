#pragma once

void ProbeCpu();
void ReadModelBytes();
