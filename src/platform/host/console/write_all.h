// Writes that go on until every byte is out, for every output of the host program.
#pragma once

#include <cstddef>

// Writes every byte, going on after interruptions; false on an error. A
// reader that has gone ends the program with 141, the status of SIGPIPE.
bool WriteAll(int descriptor, const char* bytes, size_t count);
// Whether the descriptor is open.
bool DescriptorOpen(int descriptor);
