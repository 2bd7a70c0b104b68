// The simulated PC's memory kept in pages: mapping that starts or ends inside
// a page, ROM among RAM, and the byte runs that cross pages and wrap.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "hal/machine_access.h"
#include "platform/host/sim/simulated_pc.h"

namespace {

// Each byte of the window, as Read gives it.
std::vector<uint8_t> Bytes(const SimulatedPc& pc, uint32_t start, uint32_t count) {
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < count; ++i) {
    bytes.push_back(pc.Read(start + i));
  }
  return bytes;
}

TEST(SimulatedPcMemory, MappingInsideAPageLeavesItsNeighboursAbsent) {
  SimulatedPc pc;
  pc.MapMemory(0x1FF8, 0x10, true);  // 8 bytes each side of a page boundary
  for (uint32_t at = 0x1FF0; at < 0x2010; ++at) {
    pc.Write(at, 0x5A);
  }
  std::vector<uint8_t> expected(0x20, 0xFF);
  std::fill(expected.begin() + 8, expected.begin() + 0x18, 0x5A);
  EXPECT_EQ(Bytes(pc, 0x1FF0, 0x20), expected);
  EXPECT_TRUE(pc.AnyMapped(0x1000, 0x1000));
  EXPECT_FALSE(pc.AnyMapped(0x1000, 0xFF8));
  EXPECT_FALSE(pc.AnyMapped(0x2008, 0x1000));
}

TEST(SimulatedPcMemory, MappedBytesKeepTheirValueAndNewOnesReadZero) {
  SimulatedPc pc;
  pc.MapMemory(0x3000, 0x100, true);
  pc.Write(0x3010, 0x11);
  pc.Poke(0x3200, 0x22);  // a lone byte outside, mapped by the poke
  EXPECT_EQ(pc.Read(0x3201), 0xFF);
  pc.MapMemory(0x3000, 0x1000, false);  // the whole page, now read-only
  EXPECT_EQ(pc.Read(0x3010), 0x11);
  EXPECT_EQ(pc.Read(0x3200), 0x22);
  EXPECT_EQ(pc.Read(0x3201), 0x00);
  pc.Write(0x3010, 0x33);
  EXPECT_EQ(pc.Read(0x3010), 0x11);
  pc.Poke(0x3010, 0x44);
  EXPECT_EQ(pc.Read(0x3010), 0x44);
}

TEST(SimulatedPcMemory, RunsSkipWhatIsNotWritableAndWrapAtOneMegabyte) {
  SimulatedPc pc;
  pc.MapMemory(0, 0x2000, true);
  pc.MapMemory(0x1800, 0x10, false);  // a ROM window inside the RAM
  pc.MapMemory(0xFF000, 0x1000, true);
  pc.FillBytes(0x17F8, 0x20, 0xAA);
  std::vector<uint8_t> expected(0x20, 0xAA);
  std::fill(expected.begin() + 8, expected.begin() + 0x18, 0x00);
  EXPECT_EQ(Bytes(pc, 0x17F8, 0x20), expected);

  const std::array<uint8_t, 6> text = {1, 2, 3, 4, 5, 6};
  pc.WriteBytes(0xFFFFD, text.data(), text.size());
  std::array<uint8_t, 6> back = {};
  pc.ReadBytes(0xFFFFD, back.data(), back.size());
  EXPECT_EQ(back, text);
  EXPECT_EQ(pc.Read(0x00000), 4);

  std::array<uint8_t, 4> absent = {};
  pc.ReadBytes(0x7FFE, absent.data(), absent.size());
  EXPECT_EQ(absent, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(SimulatedPcMemory, PokedRunsFillRomAndMapWhatWasAbsent) {
  SimulatedPc pc;
  pc.MapMemory(0x4000, 0x1000, false);
  const std::array<uint8_t, 8> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  pc.PokeBytes(0x4FFC, bytes.data(), bytes.size());  // ROM, then an absent page
  EXPECT_EQ(Bytes(pc, 0x4FFC, 8), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(pc.Read(0x5004), 0xFF);
  pc.Write(0x5000, 0x55);  // a poked byte is RAM from then on
  EXPECT_EQ(pc.Read(0x5000), 0x55);
}

// The core addresses memory within a segment: a run past offset FFFFh goes on
// at offset 0 of the same segment, as the processor's string moves do.
TEST(SimulatedPcMemory, MachineAccessRunsWrapWithinTheSegment) {
  InstallPc(std::make_unique<SimulatedPc>());
  CurrentPc().MapMemory(0, 0xA0000, true);
  constexpr uint16_t Segment = 0x2000;
  MachineAccess::FillBytes(Segment, 0xFFFE, 4, 0x77);
  EXPECT_EQ(MachineAccess::ReadByte(Segment, 0xFFFF), 0x77);
  EXPECT_EQ(MachineAccess::ReadByte(Segment, 0x0001), 0x77);
  EXPECT_EQ(CurrentPc().Read(SimulatedPc::Linear(Segment, 0) + 0x10000), 0x00);

  MachineAccess::WriteBytes(Segment, 0x10, "ABCDEF", 6);
  MachineAccess::MoveBytes(Segment, 0x12, 0x10, 6);  // overlapping, upwards
  std::vector<uint8_t> expected = {'A', 'B', 'A', 'B', 'C', 'D', 'E', 'F'};
  EXPECT_EQ(Bytes(CurrentPc(), SimulatedPc::Linear(Segment, 0x10), 8), expected);
  MachineAccess::MoveBytes(Segment, 0x10, 0x12, 6);  // and back down
  expected = {'A', 'B', 'C', 'D', 'E', 'F', 'E', 'F'};
  EXPECT_EQ(Bytes(CurrentPc(), SimulatedPc::Linear(Segment, 0x10), 8), expected);
}

}  // namespace
