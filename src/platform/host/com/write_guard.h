// Where the program may write: its own block, the true master environment
// and the EGA rows bit at 0040:0087. Everything else stops the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WriteGuard {
 public:
  struct Range {
    uint32_t Start;  // linear
    uint32_t End;    // one past the last byte
  };

  void Allow(uint16_t segment, uint32_t bytes);
  void AllowByte(uint16_t segment, uint16_t offset);
  bool Allowed(uint32_t linear) const;
  // True for bytes the simulated machine must see as well: all but the
  // program's own block, which only the program reads.
  bool Shared(uint32_t linear) const;
  void SetOwnBlock(uint16_t segment, uint32_t bytes);

  // The address as segment:offset: in the segment of the block or table it
  // falls in, else as a paragraph and the rest.
  static std::string Name(uint32_t linear);

 private:
  std::vector<Range> Ranges;
  Range Own{0, 0};
};
