// Byte loops the core uses instead of a C library.
#pragma once

#include <stdint.h>

inline void CopyBytes(char* to, const char* from, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    to[i] = from[i];
  }
}

// Safe when the ranges overlap.
inline void MoveByteRange(char* to, const char* from, uint16_t count) {
  if (to < from) {
    for (uint16_t i = 0; i < count; ++i) {
      to[i] = from[i];
    }
  } else {
    for (uint16_t i = count; i != 0; --i) {
      to[i - 1] = from[i - 1];
    }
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
