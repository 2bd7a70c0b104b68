// The program's arguments, split from the command tail in its PSP.
#pragma once

// Splits the tail once at start-up; ProcessServices::Argument reads the
// pieces from the tail again. Each call starts afresh.
void SplitCommandTail();
