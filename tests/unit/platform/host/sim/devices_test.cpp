// The simulated PC's devices and BIOS services, as the probes rely on them.
#include <gtest/gtest.h>

#include "hal/pc_facts.h"
#include "platform/host/sim/crt_controller.h"
#include "platform/host/sim/machine_builder.h"
#include "platform/host/sim/video_status_port.h"
#include "support/test_machine.h"

namespace {

using namespace PcFacts;

// Compares the same seven registers that Registers() fills in, so a change in any one of them
// counts. The tests use it to tell an absent BIOS function, which leaves them all alone, from an
// answered one.
bool SameRegisters(const RegisterSet& a, const RegisterSet& b) {
  return a.AX == b.AX && a.BX == b.BX && a.CX == b.CX && a.DX == b.DX && a.DI == b.DI &&
         a.ES == b.ES && a.Carry == b.Carry;
}

// Fills the caller's registers with marks, so that a service which wrongly touches one shows up.
// Carry starts at 1, so a service that reports success through carry has to clear it, and a BIOS
// without the service is seen by the carry still being set.
RegisterSet Registers(uint16_t ax, uint16_t bx = 0x1234) {
  RegisterSet in;
  in.AX = ax;
  in.BX = bx;
  in.CX = 0x0000;
  in.DX = 0x0000;
  in.DI = 0x5A5A;
  in.ES = 0xA5A5;
  in.Carry = 1;
  return in;
}

// The write to absent memory must be dropped without mapping the byte, and the write to the model
// byte must leave its FCh. The last pair at 500h shows that the same Write does work on ordinary
// RAM, so the first two results come from the kind of memory.
TEST(SimulatedPc, AbsentMemoryAndPortsReadFFAndRomKeepsItsBytes) {
  SimulatedPc& pc = InstallPlan(PlanWith(AdapterKind::Cga));
  uint32_t absent = 0xD0000;  // no option ROM there
  pc.Write(absent, 0x12);
  EXPECT_EQ(pc.Read(absent), 0xFF);
  EXPECT_EQ(pc.In(0x2F8), 0xFF);
  uint32_t model = SimulatedPc::Linear(RomSegment, ModelByteOffset);
  pc.Write(model, 0x00);
  EXPECT_EQ(pc.Read(model), 0xFC);
  uint32_t ram = 0x500;
  pc.Write(ram, 0x34);
  EXPECT_EQ(pc.Read(ram), 0x34);
}

struct CrtcCase {
  CrtcChip Chip;
  uint8_t Register;
  bool Readable;
  uint8_t IndexRead;  // what the index port gives back after selecting the register
};

class CrtcRegisters : public ::testing::TestWithParam<CrtcCase> {};

// Register() looks inside the chip, past the ports, so a register that cannot be read back is
// still shown to have stored 3Ch. The data port then gives that value only where the row says so,
// and 00h otherwise.
TEST_P(CrtcRegisters, IndexSelectsAndDataReadsBackWhereTheChipAllows) {
  const CrtcCase& row = GetParam();
  SimulatedPc pc;
  // The test keeps its own shared pointer, because it needs the controller's Register() after the
  // PC has been given the device.
  auto crtc = std::make_shared<CrtController>(ColorCrtcIndex, row.Chip);
  crtc->Attach(pc);
  pc.AddDevice(crtc);
  pc.Out(ColorCrtcIndex, row.Register);
  pc.Out(ColorCrtcIndex + 1, 0x3C);
  EXPECT_EQ(crtc->Register(row.Register), 0x3C);
  EXPECT_EQ(pc.In(ColorCrtcIndex + 1), row.Readable ? 0x3C : 0x00);
  EXPECT_EQ(pc.In(ColorCrtcIndex), row.IndexRead);
  // Another register keeps its value.
  pc.Out(ColorCrtcIndex, row.Register == 0x0E ? 0x0F : 0x0E);
  // If the data port ignored the index, it would still give 3Ch here. The row for register 0Eh
  // switches to 0Fh, since 0Eh would be no change.
  EXPECT_NE(pc.In(ColorCrtcIndex + 1), 0x3C);
}

// Readability is tested per chip and per register: register 01h is refused by the EGA and given
// back by the VGA. Only the VGA rows read their index back; the others read FFh, the value an
// absent port gives too.
INSTANTIATE_TEST_SUITE_P(Chips, CrtcRegisters,
                         ::testing::Values(CrtcCase{CrtcChip::Mc6845, 0x0F, true, 0xFF},
                                           CrtcCase{CrtcChip::Mc6845, 0x0E, true, 0xFF},
                                           CrtcCase{CrtcChip::Mc6845, 0x0A, false, 0xFF},
                                           CrtcCase{CrtcChip::Ega, 0x0F, true, 0xFF},
                                           CrtcCase{CrtcChip::Ega, 0x01, false, 0xFF},
                                           CrtcCase{CrtcChip::Vga, 0x01, true, 0x01},
                                           CrtcCase{CrtcChip::Vga, 0x0F, true, 0x0F}));

struct StatusCase {
  AdapterKind Kind;
  uint8_t Id;  // bits 4 to 6
  bool RetraceInBit7;
};

class MonoStatus : public ::testing::TestWithParam<StatusCase> {};

// Samples the port 5000 times with nothing but reads in between, and counts how often bit 7 flips.
// The id bits are checked on each sample, so they must hold steady in and out of retrace.
TEST_P(MonoStatus, HerculesCardsShowRetraceInBit7AndTheirId) {
  SimulatedPc& pc = InstallPlan(PlanWith(GetParam().Kind));
  int bit7Changes = 0;
  uint8_t last = pc.In(HerculesStatusPort);
  for (int i = 0; i < 5000; ++i) {
    uint8_t value = pc.In(HerculesStatusPort);
    EXPECT_EQ(value & HerculesIdMask, GetParam().Id);
    // XOR leaves just the bits that differ from the sample before: 80h after 00h gives 80h and
    // counts as one change, while 80h after 80h gives 0 and counts as none.
    bit7Changes += ((value ^ last) & RetraceBit) != 0 ? 1 : 0;
    last = value;
  }
  // One flip is enough for a Hercules card, but the MDA must show none at all over the whole run.
  EXPECT_EQ(bit7Changes > 0, GetParam().RetraceInBit7);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MonoStatus,
                         ::testing::Values(StatusCase{AdapterKind::Mda, 0x70, false},
                                           StatusCase{AdapterKind::Hercules, 0x00, true},
                                           StatusCase{AdapterKind::HerculesPlus, 0x10, true},
                                           StatusCase{AdapterKind::HerculesInColor, 0x50, true}));

// Which video functions each BIOS generation answers; the others leave
// every register as the caller set it.
struct VideoFunction {
  // The key that BiosCase::Answered refers to. A name there that matches no entry here would
  // simply never be expected.
  const char* Name;
  RegisterSet In;
};

// EgaInfo and CursorEmulation share AX 1200h and differ in BL, 10h against 34h. EgaInfo starts
// with FFh in BH, so an answer of 0 or 1 there is seen as a change. No adapter's row lists
// Unknown, so every BIOS must leave it alone.
const VideoFunction Functions[] = {
    {"EgaInfo", Registers(0x1200, 0xFF10)},    {"CursorEmulation", Registers(0x1200, 0x0034)},
    {"DisplayCombination", Registers(0x1A00)}, {"Table3270", Registers(0x3000)},
    {"ConvertibleDisplay", Registers(0x1500)}, {"Unknown", Registers(0xEE00)},
};

struct BiosCase {
  AdapterKind Kind;
  std::vector<const char*> Answered;
};

class VideoBiosFunctions : public ::testing::TestWithParam<BiosCase> {};

// Calls every function on every adapter, so a row also proves what is missing: the MCGA row fails
// if EgaInfo answers, just as it does if DisplayCombination stays silent.
TEST_P(VideoBiosFunctions, AbsentOnesLeaveTheRegistersAlone) {
  SimulatedPc& pc = InstallPlan(PlanWith(GetParam().Kind));
  for (const VideoFunction& function : Functions) {
    bool expected = false;
    for (const char* name : GetParam().Answered) {
      // Compared as strings, since comparing the two char pointers would compare addresses and not
      // the text.
      expected = expected || std::string(name) == function.Name;
    }
    RegisterSet out = pc.Interrupt(VideoInterrupt, function.In);
    EXPECT_EQ(!SameRegisters(out, function.In), expected) << function.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Generations, VideoBiosFunctions,
    ::testing::Values(BiosCase{AdapterKind::Mda, {}}, BiosCase{AdapterKind::Cga, {}},
                      BiosCase{AdapterKind::Hercules, {}}, BiosCase{AdapterKind::Pgc, {}},
                      BiosCase{AdapterKind::Ega, {"EgaInfo"}},
                      BiosCase{AdapterKind::Mcga, {"DisplayCombination"}},
                      BiosCase{AdapterKind::Vga,
                               {"EgaInfo", "CursorEmulation", "DisplayCombination"}}));

// The VGA drives a mono monitor here, so the answers must agree on it: mode 7, display code 07h,
// BH 1 from the EGA information call, and a CRTC port of 3B4h in the BIOS data area. The CGA
// beside it appears as the second display code, 02h.
TEST(VideoBios, AnswersAsTheProbeReadsIt) {
  MachinePlan plan;
  plan.Adapters = {{AdapterKind::Vga, MonitorKind::Mono}, {AdapterKind::Cga}};
  plan.Display3270 = 0x04;
  plan.ConvertibleDisplay = 0x5151;
  SimulatedPc& pc = InstallPlan(plan);
  RegisterSet mode = pc.Interrupt(VideoInterrupt, Registers(0x0F00));
  EXPECT_EQ(mode.AL(), 7);
  EXPECT_EQ(mode.AH(), 80);
  RegisterSet dcc = pc.Interrupt(VideoInterrupt, Registers(0x1A00));
  EXPECT_EQ(dcc.AL(), DisplayCombinationAnswer);
  EXPECT_EQ(dcc.BL(), 0x07);
  EXPECT_EQ(dcc.BH(), 0x02);
  RegisterSet ega = pc.Interrupt(VideoInterrupt, Registers(0x1200, 0xFF10));
  EXPECT_EQ(ega.BH(), 1);  // mono
  // A BIOS without this function would leave the selector in BL, so BL has to differ from it for a
  // probe to see an answer.
  EXPECT_NE(ega.BL(), EgaInfoSelector);
  RegisterSet table = pc.Interrupt(VideoInterrupt, Registers(0x3000));
  // The function answers with a pointer in CX:DX, so the display byte is read from memory at an
  // offset from it and not from a register.
  EXPECT_EQ(pc.Read(SimulatedPc::Linear(table.CX, table.DX + Table3270DisplayOffset)), 0x04);
  EXPECT_EQ(pc.Interrupt(VideoInterrupt, Registers(0x1500)).AX, 0x5151);
  // The port is a word stored low byte first: B4h, then 03h, makes 3B4h.
  EXPECT_EQ(pc.Read(SimulatedPc::Linear(BiosDataSegment, BdaCrtcPort)), 0xB4);
  EXPECT_EQ(pc.Read(SimulatedPc::Linear(BiosDataSegment, BdaCrtcPort + 1)), 0x03);
}

TEST(SystemServices, ConfigurationTableAndDosVersion) {
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  plan.ConfigModel = 0xF8;
  plan.ConfigSubmodel = 0x04;
  plan.DosMajor = 6;
  plan.DosMinor = 22;
  SimulatedPc& pc = InstallPlan(plan);
  RegisterSet config = pc.Interrupt(SystemInterrupt, Registers(0xC000));
  // Registers() set the carry, so 0 proves that the service cleared it. ES:BX then points to the
  // table that holds the two bytes.
  EXPECT_EQ(config.Carry, 0);
  EXPECT_EQ(pc.Read(SimulatedPc::Linear(config.ES, config.BX + ConfigModelOffset)), 0xF8);
  EXPECT_EQ(pc.Read(SimulatedPc::Linear(config.ES, config.BX + ConfigSubmodelOffset)), 0x04);
  // The same AX of 3000h asks for the 3270 table on the video interrupt; here the DOS interrupt
  // makes it the version call. Major goes in AL and minor in AH, so 6.22 comes back as AX 1606h.
  RegisterSet version = pc.Interrupt(DosInterrupt, Registers(0x3000));
  EXPECT_EQ(version.AL(), 6);
  EXPECT_EQ(version.AH(), 22);

  // A BIOS without the service leaves the caller's carry set.
  InstallPlan(PlanWith(AdapterKind::Vga));
  RegisterSet in = Registers(0xC000);
  EXPECT_TRUE(SameRegisters(CurrentPc().Interrupt(SystemInterrupt, in), in));
}

// The registers that carry the answer must stay right even with garbage switched on: AL, BL and BH
// are checked exactly. Of the other four, at least one has to differ from what the caller passed
// in.
TEST(HostileBios, GarbageOnlyWhereAFunctionDefinesNothing) {
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  plan.GarbageRegisters = true;
  SimulatedPc& pc = InstallPlan(plan);
  RegisterSet in = Registers(0x1A00);
  RegisterSet out = pc.Interrupt(VideoInterrupt, in);
  EXPECT_EQ(out.AL(), DisplayCombinationAnswer);
  EXPECT_EQ(out.BL(), 0x08);
  EXPECT_EQ(out.BH(), 0x00);
  EXPECT_FALSE(out.CX == in.CX && out.DX == in.DX && out.DI == in.DI && out.ES == in.ES);
  // A function the BIOS lacks still leaves everything alone.
  RegisterSet absent = Registers(0x3000);
  EXPECT_TRUE(SameRegisters(pc.Interrupt(VideoInterrupt, absent), absent));
}

// The Hercules has a status port of its own at this address and the CGA has none, so the fixed
// value has to win in one case and appear from nothing in the other.
TEST(StuckStatus, ReplacesTheCardsPortOrStandsAlone) {
  for (AdapterKind kind : {AdapterKind::Hercules, AdapterKind::Cga}) {
    MachinePlan plan = PlanWith(kind);
    plan.StuckStatus = 0x90;
    SimulatedPc& pc = InstallPlan(plan);
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(pc.In(HerculesStatusPort), 0x90);
    }
  }
}

}  // namespace
