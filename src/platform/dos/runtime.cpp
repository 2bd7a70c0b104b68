// What g++ emits calls to even in a freestanding program. Built with
// -fno-builtin and without loop-to-call rewriting, so none can call itself.
#include <stddef.h>

extern "C" {

// Plain byte loops for the four memory routines that the compiler may call on its own. They keep
// the standard C contracts: the copies and the fill hand back the destination, the comparison
// gives a sign, and a count of zero touches no memory.
void* memcpy(void* to, const void* from, size_t count) {
  auto* target = static_cast<unsigned char*>(to);
  const auto* source = static_cast<const unsigned char*>(from);
  for (size_t i = 0; i < count; ++i) {
    target[i] = source[i];
  }
  return to;
}

void* memmove(void* to, const void* from, size_t count) {
  auto* target = static_cast<unsigned char*>(to);
  const auto* source = static_cast<const unsigned char*>(from);
  if (target < source) {
    for (size_t i = 0; i < count; ++i) {
      target[i] = source[i];
    }
  } else {
    // From the top down, so that an overlapping source is read before it is overwritten: three
    // bytes moved from offset 0 to 1 are written at 3, 2, 1.
    for (size_t i = count; i != 0; --i) {
      target[i - 1] = source[i - 1];
    }
  }
  return to;
}

void* memset(void* to, int value, size_t count) {
  auto* target = static_cast<unsigned char*>(to);
  for (size_t i = 0; i < count; ++i) {
    target[i] = static_cast<unsigned char>(value);
  }
  return to;
}

int memcmp(const void* a, const void* b, size_t count) {
  const auto* left = static_cast<const unsigned char*>(a);
  const auto* right = static_cast<const unsigned char*>(b);
  // Bytes compare as unsigned, so 80h ranks above 7Fh; the first difference decides.
  for (size_t i = 0; i < count; ++i) {
    if (left[i] != right[i]) {
      return left[i] < right[i] ? -1 : 1;
    }
  }
  return 0;
}

}  // extern "C"
