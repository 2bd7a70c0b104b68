// After the run, the host program shows the variables of the shell that runs
// the batch file, one NAME=value a line, as the next batch line would see them:
// in the file that ZEMBRIX_ENV_OUT names, and on standard error if asked.
#pragma once

#include <string>

// Empties the file ZEMBRIX_ENV_OUT names, when it is a regular file: first of
// all, so that a run that ends before ZEMBRIX does (a fault, --help, --matrix,
// a signal) leaves no variables of an earlier run behind.
void ForgetShellEnvironmentOut();
// Checks before the run that the file can be written; false, with the reason
// in `error`, when it cannot. When ZEMBRIX ends, a regular file is replaced as
// a whole (a file written beside it, then renamed); a device or a pipe is
// written in place.
bool OpenShellEnvironmentOut(std::string& error);
// The same variables on standard error, too, when the program ends.
void ShowShellEnvironmentAtExit();

// The exit codes of a failed output, as --help names them: the host program's
// own texts, and the shell's variables (or a bad option, machine or file).
constexpr int WriteFaultExit = 1;
constexpr int UsageFaultExit = 2;
