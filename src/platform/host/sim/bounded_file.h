// A file read whole for the host program, refused when it is no regular file
// or larger than what it can be: a device or a FIFO would never end.
#pragma once

#include <cstddef>
#include <string>

// The file's bytes in `bytes`; false with one line in `error` that names the
// file and why (`what` names what it should be: "a machine profile").
bool ReadBoundedFile(const std::string& path, size_t largest, const char* what, std::string& bytes,
                     std::string& error);
