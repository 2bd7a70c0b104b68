// Byte strings with a fixed capacity: the only string type of the core.
// Every assignment or append cuts at the capacity, as the program's texts require.
#pragma once

#include <stdint.h>

#include "base/byte_ops.h"

// A piece of text in program memory that is not owned (literals, arguments).
struct TextView {
  const char* Data;
  uint16_t Length;

  constexpr TextView() : Data(""), Length(0) {}
  constexpr TextView(const char* data, uint16_t length) : Data(data), Length(length) {}
  // A literal's length is known when compiling, so none is counted at run time.
  template <uint16_t Size>
  // NOLINTNEXTLINE(google-explicit-constructor): literals convert on purpose.
  constexpr TextView(const char (&literal)[Size]) : Data(literal), Length(Size - 1) {}

  // For characters padded with NULs up to a capacity.
  static constexpr TextView FromPadded(const char* text, uint16_t capacity) {
    uint16_t length = 0;
    while (length < capacity && text[length] != '\0') {
      ++length;
    }
    return TextView(text, length);
  }

  // For a pointer whose text ends with a NUL.
  static constexpr TextView FromZeroEnded(const char* text) {
    uint16_t length = 0;
    while (text[length] != '\0') {
      ++length;
    }
    return TextView(text, length);
  }
};

// A short text kept inside a table row. A TextView there costs a pointer and
// a length (8 bytes in the DOS program) besides the text itself; this costs
// the text and one byte.
template <uint8_t Capacity>
struct InlineText {
  uint8_t Length = 0;
  char Chars[Capacity] = {};

  constexpr InlineText() = default;
  template <uint16_t Size>
  requires(Size - 1 <= Capacity)
      // NOLINTNEXTLINE(google-explicit-constructor): literals convert on purpose.
      constexpr InlineText(const char (&literal)[Size])
      : Length(Size - 1) {
    for (uint16_t i = 0; i + 1 < Size; ++i) {
      Chars[i] = literal[i];
    }
  }

  // NOLINTNEXTLINE(google-explicit-constructor): reads like the text it holds.
  constexpr operator TextView() const { return TextView(Chars, Length); }
};

// A table text without its length byte: the characters, then NULs up to the
// capacity. For rows that are many and read once a run; a reader that picks
// among several reads them through one FromPadded.
template <uint8_t Capacity>
struct PaddedText {
  char Chars[Capacity] = {};

  constexpr PaddedText() = default;
  template <uint16_t Size>
  requires(Size - 1 <= Capacity)
      // NOLINTNEXTLINE(google-explicit-constructor): literals convert on purpose.
      constexpr PaddedText(const char (&literal)[Size]) {
    for (uint16_t i = 0; i + 1 < Size; ++i) {
      Chars[i] = literal[i];
    }
  }

  TextView View() const { return TextView::FromPadded(Chars, Capacity); }
};

template <uint16_t Capacity>
class BoundedString {
  static_assert(Capacity > 0 && Capacity <= 255, "length is one byte");

 public:
  // A string in static storage is laid out whole when compiling, so no code
  // has to run before the program to make it empty; elsewhere the characters
  // past Count are never read, and none is written.
  constexpr BoundedString() {
    if (__builtin_is_constant_evaluated()) {
      for (char& character : Chars) {
        character = '\0';
      }
    }
  }

  uint16_t Length() const { return Count; }
  bool Empty() const { return Count == 0; }
  const char* Data() const { return Chars; }
  char operator[](uint16_t index) const { return Chars[index]; }
  TextView View() const { return TextView(Chars, Count); }
  static constexpr uint16_t MaxLength() { return Capacity; }

  void Clear() { Count = 0; }

  void Assign(TextView text) {
    Count = 0;
    Append(text);
  }

  void Append(TextView text) {
    uint16_t room = static_cast<uint16_t>(Capacity - Count);
    uint16_t taken = text.Length < room ? text.Length : room;
    CopyBytes(Chars + Count, text.Data, taken);
    Count = static_cast<uint8_t>(Count + taken);
  }

  void Append(char character) {
    if (Count < Capacity) {
      Chars[Count++] = character;
    }
  }

  // Plain decimal digits, no sign, no leading zeros. Every number the
  // program shows is 16-bit, and 16-bit division is the DOS program's short one.
  void AppendDecimal(uint16_t value) {
    char digits[5];
    uint16_t used = 0;
    do {
      digits[used++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (used != 0) {
      Append(digits[--used]);
    }
  }

  void SetChar(uint16_t index, char character) {
    if (index < Count) {
      Chars[index] = character;
    }
  }

  // Removes up to count characters from position (0-based).
  void Delete(uint16_t position, uint16_t count) {
    if (position >= Count) {
      return;
    }
    if (count > Count - position) {
      count = Count - position;
    }
    // Down the string, which CopyBytes' front-to-back order allows.
    CopyBytes(Chars + position, Chars + position + count,
              static_cast<uint16_t>(Count - position - count));
    Count = static_cast<uint8_t>(Count - count);
  }

  // 0-based position of the first occurrence, or -1.
  int16_t Find(TextView needle) const {
    if (needle.Length > Count) {
      return -1;
    }
    for (uint16_t start = 0; start + needle.Length <= Count; ++start) {
      if (BytesEqual(Chars + start, needle.Data, needle.Length)) {
        return static_cast<int16_t>(start);
      }
    }
    return -1;
  }

  bool Equals(TextView text) const {
    return text.Length == Count && BytesEqual(Chars, text.Data, Count);
  }

 private:
  uint8_t Count = 0;
  char Chars[Capacity];  // only the first Count bytes mean anything
};

using ResultText = BoundedString<20>;
using LineText = BoundedString<80>;
using LongText = BoundedString<255>;
