// Byte loops the core uses instead of a C library.
#pragma once

#include <stdint.h>

// Front to back, so also right when the ranges overlap with `to` below `from`.
inline void CopyBytes(char* to, const char* from, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    to[i] = from[i];
  }
}

inline bool BytesEqual(const char* a, const char* b, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

inline char UpperCaseChar(char character) {
  return (character >= 'a' && character <= 'z') ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}
