// The system ROM laid into memory, and its INT 15h AH=C0h answer.
#include "platform/host/sim/system_bios.h"

#include "hal/pc_facts.h"

namespace {

using namespace PcFacts;

constexpr uint32_t RomStart = 0xF0000;
constexpr uint32_t RomSize = 0x10000;
// The word at the table's start counts what follows it.
constexpr uint16_t ConfigTableLength = sizeof(SystemConfigTable) - sizeof(uint16_t);
constexpr uint8_t BiosRevision = 0x00;
constexpr uint8_t FeatureBytes[] = {0x70, 0x00, 0x00, 0x00, 0x00};  // DMA 3, slave PIC, RTC
static_assert(sizeof(FeatureBytes) == sizeof(SystemConfigTable::Features));

}  // namespace

SystemBios::SystemBios(const SystemBiosSetup& setup, std::shared_ptr<RegisterGarbage> garbage)
    : Setup(setup), Garbage(std::move(garbage)) {}

void SystemBios::Attach(SimulatedPc& pc) {
  pc.MapMemory(RomStart, RomSize, false);
  pc.Poke(SimulatedPc::Linear(RomSegment, ModelByteOffset), Setup.ModelByte);
  if (Setup.ConfigModel) {
    uint32_t table = SimulatedPc::Linear(RomSegment, ConfigTableOffset);
    pc.PokeWord(table, ConfigTableLength);
    pc.Poke(table + ConfigModelOffset, *Setup.ConfigModel);
    pc.Poke(table + ConfigSubmodelOffset, Setup.ConfigSubmodel);
    pc.Poke(table + offsetof(SystemConfigTable, BiosRevision), BiosRevision);
    for (uint32_t i = 0; i < sizeof(FeatureBytes); ++i) {
      pc.Poke(table + offsetof(SystemConfigTable, Features) + i, FeatureBytes[i]);
    }
  }
  pc.AddService(SystemInterrupt,
                [this](RegisterSet& registers) { SystemConfigurationC0(registers); });
}

void SystemBios::SystemConfigurationC0(RegisterSet& registers) const {
  // Without the service the call falls through and the caller's carry stays set.
  if (registers.AH() != SystemConfiguration || !Setup.ConfigModel) {
    return;
  }
  registers.ES = RomSegment;
  registers.BX = ConfigTableOffset;
  registers.SetAH(0);
  registers.Carry = 0;
  Garbage->Scramble(registers, RegisterPart::AH | RegisterPart::BX | RegisterPart::ES);
}
