// ZEMBRIX run on every built-in machine, as one table: a row per machine with
// the exit code and the variables that the run wrote or changed.
#pragma once

#include <string>
#include <vector>

// Prints the table on standard output as Markdown; returns the exit code.
int PrintMachineMatrix(const std::vector<std::string>& arguments, bool classifyAnyCpu);
