/*
 * Prints the broken property with its detail, then aborts the run.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

void FuzzFailure(const char* property, const std::string& detail) {
  std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.c_str());
  std::abort();
}
