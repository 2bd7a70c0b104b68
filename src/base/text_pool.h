// Table texts kept once, in one pool of characters: a row names its text by
// place and length, so a text that many rows name, or that stands inside
// another, costs its bytes once. Places are found when compiling.
#pragma once

#include <stdint.h>

// Not constexpr: a text the pool lacks stops the build where it is named.
void TextMissingFromPool();
// Nor this: for a table value too wide for the bits a row keeps it in.
void ValueWiderThanItsField();

// The first place in the pool (a literal, its NUL aside) that holds the text.
template <uint16_t PoolSize, uint16_t Size>
consteval uint8_t PlaceInPool(const char (&pool)[PoolSize], const char (&text)[Size]) {
  static_assert(PoolSize - 1 <= 256, "a place is one byte");
  uint16_t compared = Size - 1;
  for (uint16_t at = 0; at + compared <= PoolSize; ++at) {
    uint16_t same = 0;
    while (same < compared && pool[at + same] == text[same]) {
      ++same;
    }
    if (same == compared) {
      return static_cast<uint8_t>(at);
    }
  }
  TextMissingFromPool();
  return 0;
}
