// After the run, the host program shows the variables of the shell that runs
// the batch file, one NAME=value a line, as the next batch line would see them:
// in the file that ZEMBRIX_ENV_OUT names, and on standard error if asked.
#pragma once

#include <string>

// Opens the file ZEMBRIX_ENV_OUT names, if any, before the run; false, with
// the reason in `error`, when it cannot be written. The file is written when
// the program ends.
bool OpenShellEnvironmentOut(std::string& error);
// The same variables on standard error, too, when the program ends.
void ShowShellEnvironmentAtExit();

// The exit codes of a failed output, as --help names them.
constexpr int WriteFaultExit = 1;
constexpr int UsageFaultExit = 2;
