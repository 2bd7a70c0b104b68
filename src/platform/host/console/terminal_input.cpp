// A terminal's escape sequences decoded into the PC's extended keys, and its cursor reports.
#include "platform/host/console/terminal_input.h"

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t TerminalBackspace = 0x7F;
constexpr uint8_t PcBackspace = 0x08;
constexpr uint8_t CtrlAtScan = 0x03;  // the PC's Ctrl-@ is 0, then 03h
// Once the scan in DecodeCsi gets this far without a final byte, the bytes so far are dropped as
// Ignored, so an endless sequence is not waited on for ever.
constexpr size_t LongestSequence = 32;

enum PcScan : uint8_t {
  F1 = 0x3B,
  F2 = 0x3C,
  F3 = 0x3D,
  F4 = 0x3E,
  F5 = 0x3F,
  F6 = 0x40,
  F7 = 0x41,
  F8 = 0x42,
  F9 = 0x43,
  F10 = 0x44,
  Home = 0x47,
  Up = 0x48,
  PageUp = 0x49,
  Left = 0x4B,
  Right = 0x4D,
  End = 0x4F,
  Down = 0x50,
  PageDown = 0x51,
  Insert = 0x52,
  Delete = 0x53,
};

// ESC [ <final> and ESC O <final>, modifiers ignored.
struct FinalKey {
  uint8_t Final;
  uint8_t Scan;
};
constexpr FinalKey FinalKeys[] = {
    {'A', Up},  {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home},
    {'F', End}, {'P', F1},   {'Q', F2},    {'R', F3},   {'S', F4},
};

// ESC [ <number> ~ (VT220 and xterm, rxvt's 7 and 8).
struct NumberedKey {
  uint8_t Number;
  uint8_t Scan;
};
constexpr NumberedKey NumberedKeys[] = {
    {1, Home}, {2, Insert}, {3, Delete}, {4, End}, {5, PageUp}, {6, PageDown},
    {7, Home}, {8, End},    {11, F1},    {12, F2}, {13, F3},    {14, F4},
    {15, F5},  {17, F6},    {18, F7},    {19, F8}, {20, F9},    {21, F10},
};

// ESC [ [ A to E: the Linux console's F1 to F5.
constexpr uint8_t LinuxFirst = 'A';
constexpr uint8_t LinuxLast = 'E';

DecodedKey Plain(uint8_t character) {
  return {DecodedKey::Kind::Key, 1, character, 0};
}
DecodedKey Extended(size_t length, uint8_t scan) {
  return {DecodedKey::Kind::Key, static_cast<uint8_t>(length), 0, scan};
}
DecodedKey Ignored(size_t length) {
  return {DecodedKey::Kind::Ignored, static_cast<uint8_t>(length), 0, 0};
}
// Incomplete takes no bytes, so the same bytes can be decoded again once more have come. Otherwise
// only the ESC is taken, with Length 1: ESC [ and then silence gives the Esc key, and the [ is
// left as the next key.
DecodedKey Unfinished(bool moreMayCome) {
  return moreMayCome ? DecodedKey{DecodedKey::Kind::Incomplete, 0, 0, 0} : Plain(Esc);
}

// A final byte that is not in the table still takes its whole length, so the rest of its sequence
// does not turn up as typed characters.
DecodedKey ByFinal(uint8_t final, size_t length) {
  for (const FinalKey& row : FinalKeys) {
    if (row.Final == final) {
      return Extended(length, row.Scan);
    }
  }
  return Ignored(length);
}

DecodedKey ByNumber(unsigned number, size_t length) {
  for (const NumberedKey& row : NumberedKeys) {
    if (row.Number == number) {
      return Extended(length, row.Scan);
    }
  }
  return Ignored(length);
}

bool InRange(uint8_t byte, uint8_t low, uint8_t high) {
  return byte >= low && byte <= high;
}

// Scans an optional number, then further parameter bytes, then one final byte. For ESC [ 1 ; 5 C
// the number is 1, the second loop skips ;5 and the final C gives Right with a length of 6. The
// modifier 5 is lost.
DecodedKey DecodeCsi(const uint8_t* bytes, size_t count, bool moreMayCome) {
  if (count < 3) {
    return Unfinished(moreMayCome);
  }
  // This must come before the general scan: [ is 5Bh, itself within the final bytes 40h to 7Eh, so
  // the letter after it would be left over as a key.
  if (bytes[2] == '[') {
    if (count < 4) {
      return Unfinished(moreMayCome);
    }
    // Relies on F1 to F5 having consecutive scan codes: C gives 3Bh + 2 = 3Dh, which is F3.
    return InRange(bytes[3], LinuxFirst, LinuxLast)
               ? Extended(4, static_cast<uint8_t>(F1 + bytes[3] - LinuxFirst))
               : Ignored(4);
  }
  unsigned number = 0;
  bool numbered = false;
  size_t at = 2;
  for (; at < count && InRange(bytes[at], '0', '9'); ++at) {
    number = number * 10 + (bytes[at] - '0');
    numbered = true;
    // The cap stops a long run of digits from overflowing, and 255 is not in NumberedKeys, so such
    // a number ends up Ignored.
    if (number > 255) {
      number = 255;
    }
  }
  while (at < count && at < LongestSequence && InRange(bytes[at], 0x20, 0x3F)) {
    ++at;  // further parameters and intermediates: modifiers
  }
  if (at >= LongestSequence) {
    return Ignored(at);
  }
  if (at >= count) {
    return Unfinished(moreMayCome);
  }
  uint8_t final = bytes[at];
  size_t length = at + 1;
  // Only the ESC is taken here, so the [ and what follows it are decoded again as keys of their
  // own.
  if (!InRange(final, 0x40, 0x7E)) {
    return Plain(Esc);  // not a sequence after all
  }
  if (final == '~') {
    return ByNumber(number, length);
  }
  // With a letter as the final byte, a key has no number or the number 1 before its modifier. This
  // keeps ESC [ 24 ; 80 R, a cursor report, from being read as F3 because of its R.
  if (numbered && number != 1) {
    return Ignored(length);
  }
  return ByFinal(final, length);
}

// Decimal digits at `at`, capped; false when there are none.
bool TakeNumber(const std::string& bytes, size_t& at, unsigned& number) {
  size_t start = at;
  for (; at < bytes.size() && InRange(static_cast<uint8_t>(bytes[at]), '0', '9'); ++at) {
    number = number * 10 + static_cast<unsigned>(bytes[at] - '0');
    // Capped against overflow only; the digits beyond it are still stepped over, so the caller
    // finds the separator.
    if (number > 9999) {
      number = 9999;
    }
  }
  return at > start;
}

}  // namespace

// Reads bytes[0] unchecked, so count must be at least 1. Length in the result says how many bytes
// the key used up; whatever follows them belongs to the next key.
DecodedKey DecodeTerminalKey(const uint8_t* bytes, size_t count, bool moreMayCome) {
  uint8_t first = bytes[0];
  if (first == TerminalBackspace) {
    return Plain(PcBackspace);
  }
  // A Char of 0 marks an extended key, so a NUL byte cannot be passed on as a plain character and
  // needs a scan code.
  if (first == 0) {
    return Extended(1, CtrlAtScan);
  }
  if (first != Esc) {
    return Plain(first);
  }
  if (count < 2) {
    return Unfinished(moreMayCome);
  }
  if (bytes[1] == '[') {
    return DecodeCsi(bytes, count, moreMayCome);
  }
  if (bytes[1] == 'O') {
    if (count < 3) {
      return Unfinished(moreMayCome);
    }
    return ByFinal(bytes[2], 3);
  }
  // Esc before anything else is the Esc key; the next byte is a key of its own.
  return Plain(Esc);
}

// Tries each ESC [ in turn, since arrow keys begin the same way. From ESC [ A ESC [ 12 ; 1 R it
// sets row to 12 and leaves ESC [ A in place. Without a complete report, bytes and row stay
// unchanged.
bool TakeCursorReport(std::string& bytes, uint8_t& row) {
  const std::string introducer = {static_cast<char>(Esc), '['};
  for (size_t start = bytes.find(introducer); start != std::string::npos;
       start = bytes.find(introducer, start + 1)) {
    size_t at = start + introducer.size();
    unsigned line = 0;
    unsigned column = 0;
    // The order of the tests matters: at is moved past the semicolon only once that has been found
    // there, and each index is checked against the size before it is read.
    if (TakeNumber(bytes, at, line) && at < bytes.size() && bytes[at] == ';' &&
        TakeNumber(bytes, ++at, column) && at < bytes.size() && bytes[at] == 'R') {
      row = static_cast<uint8_t>(line > 255 ? 255 : line);
      // Here at stands on the R, so the count takes in everything from the ESC to the R.
      bytes.erase(start, at + 1 - start);
      return true;
    }
  }
  return false;
}
