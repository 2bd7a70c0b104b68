// The standard files of the run.
#pragma once

// True: bind the standard Output to the process's standard output and open
// it. False: close it, flushing what is pending. Nothing in the program reads
// the standard input, so it is left to the process as it came.
void BindStdFiles(bool open);
