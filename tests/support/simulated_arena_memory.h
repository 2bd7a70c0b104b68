// The arena generator's memory in a simulated PC: the blocks it claims are
// mapped as RAM.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/host/sim/simulated_pc.h"
#include "support/arena_generator.h"

class SimulatedArenaMemory final : public ArenaMemory {
 public:
  explicit SimulatedArenaMemory(SimulatedPc& pc) : Pc(pc) {}
  void Claim(uint32_t linear, uint32_t count) override {
    Pc.MapMemory(linear, std::min(count, SimulatedPc::MemorySize - linear), true);
  }
  void Write(uint32_t linear, const uint8_t* bytes, uint32_t count) override {
    Pc.PokeBytes(linear, bytes, count);
  }

 private:
  SimulatedPc& Pc;
};
