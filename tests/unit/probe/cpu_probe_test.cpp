// The processor test and the model bytes from the configuration service.
#include <gtest/gtest.h>

#include "hal/pc_facts.h"
#include "platform/host/sim/system_bios.h"
#include "probe/cpu_probe.h"
#include "probe/probe_state.h"
#include "support/test_machine.h"

namespace {

using namespace PcFacts;

// Runs the processor test and the model byte reader directly, without the rest of start-up, on
// simulated machines. A case goes into a MachinePlan, InstallPlan turns it into the running
// SimulatedPc, the probe routine runs, and the results are read from the global ProbeState and
// from the machine's flags and interrupt log. ReadModelBytes works from the model byte already in
// ProbeState, so those tests store it first.
struct CpuCase {
  CpuKind Kind;
  uint8_t Class;
};

class CpuProbe : public ::testing::TestWithParam<CpuCase> {};

TEST_P(CpuProbe, TellsTheClassAndPutsTheFlagsBack) {
  for (bool interruptsOn : {false, true}) {
    MachinePlan plan = PlanWith(AdapterKind::Cga);
    plan.Cpu = GetParam().Kind;
    SimulatedPc& pc = InstallPlan(plan);
    uint16_t flags = interruptsOn ? 0x0203 : 0x0003;  // carry set, to see it come back too
    pc.WriteFlags(flags);
    // The reference is read back from the machine, not taken from the word written, so bits that a
    // processor kind forces cannot fail the comparison.
    uint16_t before = pc.ReadFlags();
    ProbeCpu();
    EXPECT_EQ(ProbeState.CpuClass, GetParam().Class);
    EXPECT_EQ(pc.ReadFlags(), before) << "interrupts on: " << interruptsOn;
  }
}

INSTANTIATE_TEST_SUITE_P(Processors, CpuProbe,
                         ::testing::Values(CpuCase{CpuKind::I8086, 0}, CpuCase{CpuKind::I80186, 1},
                                           CpuCase{CpuKind::I80286, 2},
                                           CpuCase{CpuKind::I80386, 3}));

// A call made with carry clear is reported as a failure but still counts as asked. The search ends
// at the first matching call, so later ones are not checked.
bool ConfigurationAsked(const SimulatedPc& pc) {
  for (const auto& call : pc.InterruptLog()) {
    if (call.Vector == SystemInterrupt && call.In.AH() == SystemConfiguration) {
      EXPECT_EQ(call.In.Carry, 1) << "the carry must be set before the call";
      return true;
    }
  }
  return false;
}

struct ModelCase {
  const char* Name;
  uint8_t RomModel;
  std::optional<uint8_t> TableModel;  // unset: no configuration service
  uint8_t TableSubmodel;
  bool Asked;
  uint8_t Model;
  uint8_t Submodel;
};

void PrintTo(const ModelCase& row, std::ostream* out) {
  *out << row.Name;
}

class ModelBytes : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelBytes, ComeFromTheTableWhenTheServiceAnswers) {
  const ModelCase& row = GetParam();
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  plan.ModelByte = row.RomModel;
  plan.ConfigModel = row.TableModel;
  plan.ConfigSubmodel = row.TableSubmodel;
  SimulatedPc& pc = InstallPlan(plan);
  pc.WriteFlags(0x0002);  // interrupts off
  // Without this the reader would decide on whatever an earlier test left. 0xFE and 0xFF must keep
  // it from asking.
  ProbeState.ModelByte = row.RomModel;
  ReadModelBytes();
  EXPECT_EQ(ConfigurationAsked(pc), row.Asked);
  EXPECT_EQ(ProbeState.ModelByte, row.Model);
  EXPECT_EQ(ProbeState.SubmodelByte, row.Submodel);
  // The flags were written with the interrupt bit clear, so a set bit here was turned on during
  // the read.
  if (row.Asked) {
    EXPECT_NE(pc.ReadFlags() & SimulatedPc::InterruptFlag, 0) << "interrupts enabled after";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ModelBytes,
    ::testing::Values(ModelCase{"PS2Model50", 0xFC, 0xFC, 0x04, true, 0xFC, 0x04},
                      ModelCase{"TableModelWins", 0xFC, 0xF8, 0x09, true, 0xF8, 0x09},
                      ModelCase{"XtIsNotAsked", 0xFE, 0xFE, 0x05, false, 0xFE, 0x00},
                      ModelCase{"PcIsNotAsked", 0xFF, 0xFF, 0x05, false, 0xFF, 0x00},
                      ModelCase{"ConvertibleIsAsked", 0xF9, 0xF9, 0x00, true, 0xF9, 0x00},
                      ModelCase{"CarryStaysSet", 0xFC, std::nullopt, 0, true, 0xFC, 0x00}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ModelBytesService, CarryClearIsEnoughWhateverAhSays) {
  MachinePlan plan = PlanWith(AdapterKind::Vga);
  plan.ModelByte = 0xFC;
  SimulatedPc& pc = InstallPlan(plan);
  // The handler below returns ES:BX as 9000:0000; the model is taken from offset 2 and the
  // submodel from offset 3.
  pc.Poke(SimulatedPc::Linear(0x9000, 2), 0xFA);
  pc.Poke(SimulatedPc::Linear(0x9000, 3), 0x01);
  pc.AddService(SystemInterrupt, [](RegisterSet& registers) {
    // AH is not zero here, yet the table must be used because carry is clear.
    registers.SetAH(0x86);
    registers.Carry = 0;
    registers.ES = 0x9000;
    registers.BX = 0;
  });
  ProbeState.ModelByte = 0xFC;
  ReadModelBytes();
  EXPECT_EQ(ProbeState.ModelByte, 0xFA);
  EXPECT_EQ(ProbeState.SubmodelByte, 0x01);
}

}  // namespace
