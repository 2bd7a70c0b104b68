// What every fuzz target shares: its input, read front to back, and the one
// way it reports a broken property.
#pragma once

#include <string>

#include "support/byte_reader.h"

using FuzzInput = ByteReader;

[[noreturn]] void FuzzFailure(const char* property, const std::string& detail);
