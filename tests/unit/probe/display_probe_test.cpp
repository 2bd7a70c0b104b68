// The display probe's edge cases, each on a machine built for it.
#include <gtest/gtest.h>

#include <vector>

#include "hal/pc_facts.h"
#include "platform/host/sim/crt_controller.h"
#include "platform/host/sim/video_bios.h"
#include "platform/host/sim/video_status_port.h"
#include "probe/display_probe.h"
#include "probe/probe_startup.h"
#include "probe/probe_state.h"
#include "support/test_machine.h"

namespace {

using namespace PcFacts;

// Runs the start-up probes on machines built to reach one branch each, then checks both the facts
// in ProbeState and the traces left in the machine: interrupt calls, status port reads, controller
// writes and BIOS data. The plan must be complete before InstallPlan, and changes to a register or
// port go between that and RunStartUpProbes. The constant caps the Hercules test's port reads: one
// first read and three rounds of at most 32768, 98305 in all.
constexpr uint32_t HerculesReadBound = 1 + 3 * 32768;

// A negative bl matches any BL. The parameter is an int so that -1 stays apart from all 256 real
// selector values.
bool Called(const SimulatedPc& pc, uint8_t vector, uint8_t ah, int bl = -1) {
  for (const auto& call : pc.InterruptLog()) {
    if (call.Vector == vector && call.In.AH() == ah && (bl < 0 || call.In.BL() == bl)) {
      return true;
    }
  }
  return false;
}

// Gives null when no controller sits at the port. Callers use the result at once, so their plan
// must hold an adapter there.
CrtController* CrtcAt(const SimulatedPc& pc, uint16_t port) {
  for (CrtController* crtc : pc.DevicesOf<CrtController>()) {
    if (crtc->IndexPort() == port) {
      return crtc;
    }
  }
  return nullptr;
}

uint8_t Bda(const SimulatedPc& pc, uint16_t offset) {
  return pc.Read(SimulatedPc::Linear(BiosDataSegment, offset));
}

// The order matters: the first adapter is the one in use at start-up, the second is what the probe
// may find as the alternate.
MachinePlan TwoAdapters(AdapterPlan active, AdapterPlan second) {
  MachinePlan plan;
  plan.Adapters = {active, second};
  return plan;
}

TEST(DisplayProbe, ModeWithBit7SetIsReadWithoutIt) {
  MachinePlan plan = PlanWith(AdapterKind::Mda);
  // 0x87 is mode 7 with bit 7 set. If the bit were kept, the mode would not compare equal to 7 and
  // the monochrome display would be missed.
  plan.Mode = 0x87;
  InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.VideoMode, 7);
  EXPECT_EQ(ProbeState.ActiveDisplay, 1);
}

struct ConvertibleCase {
  std::optional<uint16_t> Service;  // unset: the BIOS lacks it and AX comes back as 1500h
  uint16_t Expected;
};

// The stream is in hexadecimal, so an unset service prints as ffffffff and cannot be confused with
// a 16-bit answer.
void PrintTo(const ConvertibleCase& row, std::ostream* out) {
  *out << std::hex << "answers " << (row.Service ? int(*row.Service) : -1);
}

class ConvertibleProbe : public ::testing::TestWithParam<ConvertibleCase> {};

TEST_P(ConvertibleProbe, TakesTheDisplayWordAndSkipsEveryOtherTest) {
  // An MDA with a Hercules card's status and a VGA with a 3270 table: on a
  // Convertible none of them may be asked.
  MachinePlan plan = TwoAdapters({AdapterKind::Hercules}, {AdapterKind::Vga});
  // This model byte alone selects the Convertible's path; the rest of the plan would give other
  // tests something to find if they ran.
  plan.ModelByte = 0xF9;
  plan.ConvertibleDisplay = GetParam().Service;
  plan.Display3270 = 0x03;
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.ConvertibleDisplay, GetParam().Expected);
  EXPECT_EQ(ProbeState.HasDcc, 0);
  EXPECT_EQ(ProbeState.Is3270, 0);
  EXPECT_EQ(ProbeState.HerculesKind, 0);
  EXPECT_EQ(ProbeState.ScreenRows, 25);
  EXPECT_FALSE(Called(pc, VideoInterrupt, Video3270Table));
  EXPECT_FALSE(Called(pc, VideoInterrupt, VideoDisplayCombination));
  EXPECT_FALSE(Called(pc, VideoInterrupt, VideoAlternateSelect));
  // HerculesKind would also be 0 after a test that found nothing, so the read count is what shows
  // that the port was left alone.
  for (VideoStatusPort* port : pc.DevicesOf<VideoStatusPort>()) {
    EXPECT_EQ(port->Reads(), 0u) << std::hex << port->Port();
  }
  for (CrtController* crtc : pc.DevicesOf<CrtController>()) {
    EXPECT_EQ(crtc->DataWrites(), 0u) << std::hex << crtc->IndexPort();
  }
}

INSTANTIATE_TEST_SUITE_P(DisplayWords, ConvertibleProbe,
                         ::testing::Values(ConvertibleCase{0x5140, 0x5140},
                                           ConvertibleCase{0x0000, 0x0000},
                                           ConvertibleCase{std::nullopt, 0x1500}));

TEST(DisplayProbe, A3270TableWithoutADisplayFallsThroughToTheDisplayCombination) {
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  // The table answers, but with no display: the byte is recorded, Is3270 stays 0, and the probe
  // goes on to the display combination, which gives 8.
  plan.Display3270 = 0xFF;
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.Display3270, 0xFF);
  EXPECT_EQ(ProbeState.Is3270, 0);
  EXPECT_EQ(ProbeState.HasDcc, 1);
  EXPECT_EQ(ProbeState.ActiveDisplay, 8);
  EXPECT_TRUE(Called(pc, VideoInterrupt, VideoDisplayCombination));
}

TEST(DisplayProbe, VgaCodeEnablesCursorEmulationAndSkipsTheAdapterTests) {
  MachinePlan plan = TwoAdapters({AdapterKind::Vga}, {AdapterKind::Mda});
  plan.DccAlternate = 0;  // so that nothing but the code itself stops the controller test
  // The byte holds the last row's number, so 49 must come out as 50 rows.
  plan.RowsByte = 49;
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_TRUE(pc.DevicesOf<VideoBios>().front()->CursorEmulation());
  EXPECT_FALSE(Called(pc, VideoInterrupt, VideoAlternateSelect, EgaInfoSelector));
  // An MDA is present at this port and would have answered, so zero writes mean the controller
  // test was skipped, not that it failed.
  EXPECT_EQ(CrtcAt(pc, MonoCrtcIndex)->DataWrites(), 0u);
  EXPECT_EQ(ProbeState.AlternateDisplay, 0);
  EXPECT_EQ(ProbeState.ScreenRows, 50);
}

TEST(DisplayProbe, UnknownDisplayCodeRunsTheAdapterTestsWithoutChangingIt) {
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  // The service itself still answers, so HasDcc is 1 even though the code is of no use.
  plan.DccActive = 0xFF;
  plan.RowsByte = 49;
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_TRUE(Called(pc, VideoInterrupt, VideoAlternateSelect, EgaInfoSelector));
  EXPECT_FALSE(pc.DevicesOf<VideoBios>().front()->CursorEmulation());
  EXPECT_EQ(ProbeState.HasDcc, 1);
  EXPECT_EQ(ProbeState.ActiveDisplay, 0xFF);
  EXPECT_EQ(ProbeState.AlternateDisplay, 0);
  // The rows byte of 49 is ignored for an unknown code: 25 is expected, not 50.
  EXPECT_EQ(ProbeState.ScreenRows, 25);
}

TEST(DisplayProbe, InactiveMonoEgaBecomesTheAlternateAndSkipsTheControllerTest) {
  SimulatedPc& pc =
      InstallPlan(TwoAdapters({AdapterKind::Cga}, {AdapterKind::Ega, MonitorKind::Mono}));
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.ActiveDisplay, 2);
  // An EGA on a monochrome monitor is recorded as 5, where one on a colour monitor gives 4.
  EXPECT_EQ(ProbeState.AlternateDisplay, 5);
  EXPECT_EQ(CrtcAt(pc, MonoCrtcIndex)->DataWrites(), 0u);
}

TEST(DisplayProbe, ColourControllerBesideAnMdaIsFoundAndHerculesStillTested) {
  SimulatedPc& pc = InstallPlan(TwoAdapters({AdapterKind::Mda}, {AdapterKind::Cga}));
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.ActiveDisplay, 1);
  EXPECT_EQ(ProbeState.AlternateDisplay, 2);
  // Finding the colour card as the alternate must not end the probe: the active MDA may still be a
  // Hercules card, which only reads of the status port can tell.
  EXPECT_GT(pc.DevicesOf<VideoStatusPort>().front()->Reads(), 0u);
}

struct RowsCase {
  AdapterPlan Adapter;
  uint8_t RowsByte;
  uint8_t EgaInfoBefore;
  uint8_t Rows;
  uint8_t EgaInfoAfter;
};

void PrintTo(const RowsCase& row, std::ostream* out) {
  *out << "rows byte " << int(row.RowsByte) << ", 0040:0087 " << int(row.EgaInfoBefore);
}

class EgaRowsFlag : public ::testing::TestWithParam<RowsCase> {};

// Bit 0 is set for 43 rows and cleared for 25, so 0xF1 becomes 0xF0 while the upper bits stay. A
// row count that wraps to 0 also sets the bit, so the rule is not simply "more than 25".
TEST_P(EgaRowsFlag, OnlyBitZeroFollowsTheRows) {
  const RowsCase& row = GetParam();
  MachinePlan plan = PlanWith(row.Adapter.Kind, row.Adapter.Monitor);
  plan.RowsByte = row.RowsByte;
  plan.EgaInfo = row.EgaInfoBefore;
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.ScreenRows, row.Rows);
  EXPECT_EQ(Bda(pc, BdaEgaInfo), row.EgaInfoAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, EgaRowsFlag,
    ::testing::Values(RowsCase{{AdapterKind::Ega}, 42, 0x60, 43, 0x61},
                      RowsCase{{AdapterKind::Ega}, 24, 0xF1, 25, 0xF0},
                      RowsCase{{AdapterKind::Ega, MonitorKind::Mono}, 42, 0xF0, 43, 0xF1},
                      // Rows past 255 wrap: the byte plus 1 in 8 bits.
                      RowsCase{{AdapterKind::Ega}, 0xFF, 0x60, 0, 0x61},
                      // Only an EGA code touches the byte.
                      RowsCase{{AdapterKind::Vga}, 42, 0x60, 43, 0x60}));

// The start-up probes change nothing in memory but bit 0 of 0040:0087, and
// leave every controller register as it was.
class ProbeLeavesHardware : public ::testing::TestWithParam<uint8_t> {};

TEST_P(ProbeLeavesHardware, AsItFoundIt) {
  MachinePlan plan = TwoAdapters({AdapterKind::Ega}, {AdapterKind::Mda});
  plan.RowsByte = 42;
  SimulatedPc& pc = InstallPlan(plan);
  // The controller test uses this register and must put it back. With three different starting
  // values, a fixed byte left behind cannot pass every row.
  CrtcAt(pc, MonoCrtcIndex)->SetRegister(CrtcCursorLow, GetParam());
  // The copy is taken after the setup and before the probes, so a difference found later comes
  // from the probes alone.
  std::vector<uint8_t> before(SimulatedPc::MemorySize);
  for (uint32_t i = 0; i < SimulatedPc::MemorySize; ++i) {
    before[i] = pc.Read(i);
  }
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.AlternateDisplay, 1);  // the MDA answered the controller test
  EXPECT_EQ(CrtcAt(pc, MonoCrtcIndex)->Register(CrtcCursorLow), GetParam());
  uint32_t egaInfo = SimulatedPc::Linear(BiosDataSegment, BdaEgaInfo);
  for (uint32_t i = 0; i < SimulatedPc::MemorySize; ++i) {
    uint8_t mask = i == egaInfo ? static_cast<uint8_t>(~EgaRowsBit) : 0xFF;
    // Stops at the first changed byte; going on could print a failure for each byte of memory.
    ASSERT_EQ(pc.Read(i) & mask, before[i] & mask) << std::hex << i;
  }
}

INSTANTIATE_TEST_SUITE_P(CursorLowValues, ProbeLeavesHardware, ::testing::Values(0x50, 0xFF, 0x00));

// A status port whose retrace bit is 1 on the first read, 0 on the next ten
// (so the retrace test passes at once), and then shows the scripted ids.
struct IdSegment {
  // Counted from the twelfth read of the port, after the eleven that pass the retrace test. The
  // last segment's count is not used.
  uint32_t Reads;
  uint8_t Id;
};

struct HerculesIdCase {
  const char* Name;
  std::vector<IdSegment> Ids;  // the last one lasts for ever
  uint8_t Kind;
};

void PrintTo(const HerculesIdCase& row, std::ostream* out) {
  *out << row.Name;
}

class HerculesIds : public ::testing::TestWithParam<HerculesIdCase> {};

TEST_P(HerculesIds, GiveTheKind) {
  SimulatedPc& pc = InstallPlan(PlanWith(AdapterKind::Mda));
  // The port's handler keeps its own copies of what it captures. Sharing the counter lets the test
  // see how many reads the probe made.
  auto reads = std::make_shared<uint32_t>(0);
  std::vector<IdSegment> ids = GetParam().Ids;
  pc.ClaimPort(
      HerculesStatusPort,
      [reads, ids]() -> uint8_t {
        uint32_t read = (*reads)++;
        // Read 0 gives 0x80 and reads 1 to 10 give 0x00, which makes the ten differing reads the
        // retrace test needs. Read 11 is position 0 of the script.
        if (read <= 10) {
          return read == 0 ? 0x80 : 0x00;
        }
        uint32_t position = read - 11;
        for (const IdSegment& segment : ids) {
          // The last segment is recognised by its address, so the loop must go by reference; a
          // copy would never match and the script would run out.
          if (position < segment.Reads || &segment == &ids.back()) {
            return segment.Id;
          }
          position -= segment.Reads;
        }
        // Reached only with an empty script, since the last segment answers every position that
        // gets to it.
        return 0;
      },
      nullptr);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.HerculesKind, GetParam().Kind);
  EXPECT_LE(*reads, HerculesReadBound);
}

// The Plus test and then the InColor test each need 32768 matching reads in a row. With 32769
// reads of 0x50, the first ends the Plus test and the other 32768 give 3; with 32768 only 32767
// remain and the kind falls back to 1. In PlusUntilTheLastRead the Plus test fails on its 32768th
// read, which leaves 32766 for InColor.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HerculesIds,
    ::testing::Values(
        HerculesIdCase{"PlusEveryRead", {{1, 0x10}}, 2},
        HerculesIdCase{"InColorEveryRead", {{1, 0x50}}, 3},
        HerculesIdCase{"PlusThenZero", {{100, 0x10}, {1, 0x00}}, 1},
        HerculesIdCase{"PlusThenInColor", {{100, 0x10}, {1, 0x50}}, 3},
        HerculesIdCase{"AllIdBitsSet", {{1, 0x70}}, 1},
        // The read that ends the Plus test is not one of the InColor test's reads.
        HerculesIdCase{"InColorForTheEndingReadAnd32768", {{32769, 0x50}, {1, 0x00}}, 3},
        HerculesIdCase{"InColorForOneReadTooFew", {{32768, 0x50}, {1, 0x00}}, 1},
        HerculesIdCase{"PlusUntilTheLastRead", {{32767, 0x10}, {32767, 0x50}, {1, 0x00}}, 1},
        // Other status bits do not matter: only bits 4 to 6 are compared.
        HerculesIdCase{"PlusWithOtherBits", {{1, 0x9F}}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

struct RetraceCase {
  uint32_t DifferingReads;
  uint8_t Kind;
};

void PrintTo(const RetraceCase& row, std::ostream* out) {
  *out << row.DifferingReads << " differing reads";
}

class HerculesRetrace : public ::testing::TestWithParam<RetraceCase> {};

TEST_P(HerculesRetrace, NeedsTenDifferingReads) {
  // One frame longer than the test: the differing reads are the last ones.
  MachinePlan plan = PlanWith(AdapterKind::Hercules);
  // The first read and the 32768 after it make 32769, exactly one frame. Each differing read is
  // seen once, so a second frame cannot raise nine to ten.
  plan.Retrace = RetraceTiming{32769, GetParam().DifferingReads};
  SimulatedPc& pc = InstallPlan(plan);
  RunStartUpProbes();
  EXPECT_EQ(ProbeState.HerculesKind, GetParam().Kind);
  EXPECT_LE(pc.DevicesOf<VideoStatusPort>().front()->Reads(), HerculesReadBound);
}

// Nine and ten are the two sides of the limit; zero is a port that never changes.
INSTANTIATE_TEST_SUITE_P(Counts, HerculesRetrace,
                         ::testing::Values(RetraceCase{9, 0}, RetraceCase{10, 1},
                                           RetraceCase{0, 0}));

TEST(HerculesProbe, StuckStatusPortEndsWithinItsCountedReads) {
  // 0x90 carries the Plus id in bits 4 to 6, yet the kind must stay 0: the id counts only after
  // the retrace test has passed.
  for (uint8_t stuck : {0x00, 0x80, 0x90, 0xFF}) {
    MachinePlan plan = PlanWith(AdapterKind::HerculesPlus);
    plan.StuckStatus = stuck;
    SimulatedPc& pc = InstallPlan(plan);
    RunStartUpProbes();
    EXPECT_EQ(ProbeState.HerculesKind, 0) << int(stuck);
    // The exact count shows that the retrace test ran to its end and that no id read followed.
    EXPECT_EQ(pc.DevicesOf<VideoStatusPort>().front()->Reads(), 1u + 32768u) << int(stuck);
  }
}

TEST(HerculesProbe, SecondRunKeepsTheFirstResultWhenTheCardNoLongerAnswers) {
  SimulatedPc& pc = InstallPlan(PlanWith(AdapterKind::HerculesInColor));
  ProbeUnitStartUp();
  ASSERT_EQ(ProbeState.HerculesKind, 3);
  VideoStatusPort* port = pc.DevicesOf<VideoStatusPort>().front();
  // From here a fresh test would find no card, so a kind of 3 after the second run can only be the
  // one kept.
  port->StickAt(0xFF);
  uint32_t readsAfterFirstRun = port->Reads();
  ProbeDisplay();
  EXPECT_EQ(ProbeState.HerculesKind, 3);
  // The result is kept without asking the card again, not tested and then restored.
  EXPECT_EQ(port->Reads(), readsAfterFirstRun);
}

}  // namespace
