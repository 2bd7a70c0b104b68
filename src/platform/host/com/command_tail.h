// The command tail that DOS puts at PSP:80h for a program: a length byte and
// up to 127 bytes, ended by CR when there is room.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/sim/simulated_pc.h"

struct CommandTail {
  static constexpr size_t Capacity = 127;
  // What a shell passes of a longer line: the CR takes the last byte.
  static constexpr size_t Longest = Capacity - 1;
  uint8_t Length = 0;
  std::array<uint8_t, Capacity> Bytes{};
  size_t LineLength = 0;  // of the whole line, before a cut
  bool Cut() const { return LineLength > Longest; }
};

// As a shell builds it from the command line: each argument after one blank,
// as typed, then CR. Of a line longer than 126 bytes the first 126 are
// passed, as DOSBox and FreeCOM 0.85 do.
CommandTail TailOfArguments(const std::vector<std::string>& arguments);
// Into the PSP at `psp`, the whole area, as the shell's EXEC copies it.
void PutCommandTail(SimulatedPc& pc, uint16_t psp, const CommandTail& tail);
