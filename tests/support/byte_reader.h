// Reads test input front to back; past its end every read gives 0, so any
// input is a whole case and a seed can be written by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : Data(data), Left(size) {}

  bool Empty() const { return Left == 0; }
  uint8_t Byte() {
    if (Left == 0) {
      return 0;
    }
    --Left;
    return *Data++;
  }
  uint16_t Word() {
    uint8_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  std::string Bytes(size_t count) {
    std::string bytes;
    while (count-- > 0 && Left > 0) {
      bytes += static_cast<char>(Byte());
    }
    return bytes;
  }

 private:
  const uint8_t* Data;
  size_t Left;
};
