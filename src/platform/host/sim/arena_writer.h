// The words DOS keeps for its memory arena (a block's header, a PSP's links
// and the INT 2Eh vector) written through whatever takes bytes at a linear
// address: the simulated PC, or a test's plain megabyte.
#pragma once

#include <cstdint>
#include <functional>

class ArenaWriter {
 public:
  using Sink = std::function<void(uint32_t linear, const uint8_t* bytes, uint32_t count)>;
  explicit ArenaWriter(Sink sink) : Write(std::move(sink)) {}

  void Word(uint16_t segment, uint16_t offset, uint16_t value) const;
  // The header in paragraph mcb, of the block that follows it.
  void Mcb(uint16_t mcb, uint8_t signature, uint16_t owner, uint16_t paragraphs) const;
  void Psp(uint16_t psp, uint16_t parent, uint16_t environment) const;
  void Int2eVector(uint16_t segment, uint16_t offset) const;

 private:
  Sink Write;
};
