// The host program's --help and --version texts.
#pragma once

void PrintHostHelp();
void PrintHostVersion();
