// An environment block in a fresh simulated PC, with guard bytes on both sides
// that no store operation may touch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "masterenv/master_env.h"
#include "platform/host/sim/simulated_pc.h"

// Entries with their NULs and the ending NUL, as the block holds them.
inline std::string Entries(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    bytes += entry;
    bytes += '\0';
  }
  return bytes + '\0';
}

class EnvBlockTest : public ::testing::Test {
 protected:
  static constexpr uint16_t Segment = 0x2000;
  static constexpr uint32_t GuardBytes = 32;
  static constexpr uint8_t Guard = 0xA5;

  void SetUp() override { InstallPc(std::make_unique<SimulatedPc>()); }

  // The bytes at the start of the block, zeros after them up to size.
  EnvDescriptor MakeBlock(const std::string& bytes, uint16_t size) {
    SimulatedPc& pc = CurrentPc();
    uint32_t start = SimulatedPc::Linear(Segment, 0);
    for (uint32_t i = 0; i < GuardBytes; ++i) {
      pc.Poke(start - GuardBytes + i, Guard);
      pc.Poke(start + size + i, Guard);
    }
    for (uint32_t i = 0; i < size; ++i) {
      pc.Poke(start + i, i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
    }
    Size = size;
    return EnvDescriptor{Segment, size};
  }

  EnvDescriptor MakeEnvironment(const std::vector<std::string>& entries, uint16_t size) {
    return MakeBlock(Entries(entries), size);
  }

  std::string BlockBytes() const {
    std::string bytes;
    uint32_t start = SimulatedPc::Linear(Segment, 0);
    for (uint32_t i = 0; i < Size; ++i) {
      bytes += static_cast<char>(CurrentPc().Read(start + i));
    }
    return bytes;
  }

  // What a block of this size holding exactly these entries looks like.
  std::string Expected(const std::vector<std::string>& entries) const {
    std::string bytes = Entries(entries);
    bytes.resize(Size, '\0');
    return bytes;
  }

  bool GuardsIntact() const {
    uint32_t start = SimulatedPc::Linear(Segment, 0);
    for (uint32_t i = 0; i < GuardBytes; ++i) {
      if (CurrentPc().Read(start - GuardBytes + i) != Guard ||
          CurrentPc().Read(start + Size + i) != Guard) {
        return false;
      }
    }
    return true;
  }

  uint32_t Size = 0;
};
