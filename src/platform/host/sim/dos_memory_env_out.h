// When ZEMBRIX_ENV_OUT names a file, the host program leaves there the
// variables of the shell that runs the batch file, one NAME=value a line, as
// the next batch line would see them.
#pragma once

// Call once at start; the file is written when the program exits.
void DumpShellEnvironmentAtExit();
