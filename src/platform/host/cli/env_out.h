// After the run, the host program shows the variables of the shell that runs
// the batch file, one NAME=value a line, as the next batch line would see them:
// in the file that ZEMBRIX_ENV_OUT names, and on standard error if asked.
#pragma once

// Call once at start; the file is written when the program exits.
void DumpShellEnvironmentAtExit();
// The same variables on standard error, too, when the program exits.
void ShowShellEnvironmentAtExit();
