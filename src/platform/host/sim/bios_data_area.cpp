// The BIOS data area filled in from the machine's video and keyboard setup.
#include "platform/host/sim/bios_data_area.h"

#include "hal/pc_facts.h"

namespace {

uint32_t Bda(uint16_t offset) {
  return SimulatedPc::Linear(PcFacts::BiosDataSegment, offset);
}

}  // namespace

void FillBiosDataArea(SimulatedPc& pc, const BiosDataSetup& setup) {
  using namespace PcFacts;
  pc.Poke(Bda(BdaVideoMode), setup.Mode);
  pc.PokeWord(Bda(BdaColumns), setup.Columns);
  pc.Poke(Bda(BdaActivePage), 0);
  pc.PokeWord(Bda(BdaCrtcPort), setup.CrtcPort);
  pc.Poke(Bda(BdaRowsMinusOne), setup.RowsByte);
  pc.Poke(Bda(BdaEgaInfo), setup.EgaInfo);
  pc.Poke(Bda(BdaKeyboardFlags), setup.KeyboardFlags);
}
