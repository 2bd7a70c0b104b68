// Upper case the way DOS names are compared: ASCII letters only.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

// Only a to z change; accented letters and every other byte stay. In place:
// a returned copy of a 255-byte text costs the DOS program more than the loop.
template <uint16_t Capacity>
void UpperCase(BoundedString<Capacity>& text) {
  for (uint16_t i = 0; i < text.Length(); ++i) {
    text.SetChar(i, UpperCaseChar(text[i]));
  }
}
