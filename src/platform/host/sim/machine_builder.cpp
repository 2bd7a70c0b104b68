// A simulated PC put together from its plan: adapters, BIOSes and their services.
#include "platform/host/sim/machine_builder.h"

#include <algorithm>

#include "hal/pc_facts.h"
#include "platform/host/sim/bios_data_area.h"
#include "platform/host/sim/dos_version_service.h"
#include "platform/host/sim/register_garbage.h"
#include "platform/host/sim/system_bios.h"
#include "platform/host/sim/video_adapters.h"
#include "platform/host/sim/video_bios.h"
#include "platform/host/sim/video_status_port.h"

namespace {

using namespace PcFacts;

// Turns a machine plan into a working simulated PC, or into an error text. BuildMachine sets the
// processor and memory, then attaches the system BIOS, the adapters in plan order, the video BIOS
// and the DOS version answer. The video setup is worked out once and also feeds the BIOS data
// area, so that both report the same mode and columns. One garbage source is shared by the BIOS
// and DOS services.
constexpr uint8_t MonoTextMode = 7;
constexpr uint8_t ColorTextMode = 3;
constexpr uint8_t Rows25Byte = 24;
constexpr uint8_t EgaInfoAt256K = 0x60;  // memory bits 5 and 6
constexpr uint16_t Table3270Offset = 0xE000;

bool IsEgaKind(const AdapterPlan& adapter) {
  return adapter.Kind == AdapterKind::Ega || adapter.Kind == AdapterKind::Vga;
}

// Needs at least one adapter, which BuildMachine checks first. Besides filling the setup it writes
// into `pc` when the plan has a 3270 table.
VideoBiosSetup VideoSetup(const MachinePlan& plan, SimulatedPc& pc) {
  VideoBiosSetup setup;
  const AdapterPlan& active = plan.Adapters.front();
  for (const AdapterPlan& adapter : plan.Adapters) {
    // The highest level among the adapters wins, whichever is active, so the enumerators of
    // VideoBiosLevel must stay in rising order.
    setup.Level = std::max(setup.Level, FactsOf(adapter.Kind).Bios);
  }
  setup.Mode =
      plan.Mode.value_or(CrtcPortOf(active) == MonoCrtcIndex ? MonoTextMode : ColorTextMode);
  setup.Columns = plan.Columns;
  setup.DccActive = plan.DccActive.value_or(DisplayCodeOf(active));
  setup.DccAlternate =
      plan.DccAlternate.value_or(plan.Adapters.size() > 1 ? DisplayCodeOf(plan.Adapters[1]) : 0);
  // The first EGA or VGA counts even when it is the second adapter.
  auto ega = std::find_if(plan.Adapters.begin(), plan.Adapters.end(), IsEgaKind);
  if (ega != plan.Adapters.end() && MonitorOf(*ega) == MonitorKind::Mono) {
    setup.EgaMonitorMono = 1;
    setup.EgaSwitches = 0x0B;
  }
  setup.ConvertibleDisplay = plan.ConvertibleDisplay;
  if (plan.Display3270) {
    uint32_t table = SimulatedPc::Linear(RomSegment, Table3270Offset);
    pc.Poke(table + Table3270DisplayOffset, *plan.Display3270);
    // A far pointer: segment in the high word, offset E000h in the low word.
    setup.Table3270 = (static_cast<uint32_t>(RomSegment) << 16) | Table3270Offset;
  }
  return setup;
}

BiosDataSetup DataSetup(const MachinePlan& plan, const VideoBiosSetup& video) {
  BiosDataSetup setup;
  const AdapterPlan& active = plan.Adapters.front();
  setup.Mode = video.Mode;
  setup.Columns = video.Columns;
  setup.CrtcPort = CrtcPortOf(active);
  // The byte holds the last row's number, so 24 stands for 25 rows.
  setup.RowsByte = plan.RowsByte.value_or(video.Level == VideoBiosLevel::Planar ? 0 : Rows25Byte);
  bool hasEga = std::any_of(plan.Adapters.begin(), plan.Adapters.end(), IsEgaKind);
  uint8_t egaInfo = 0;
  if (hasEga) {
    // An active EGA or VGA gives 60h; one that is second to another kind of card also gets the
    // inactive bit; without either the byte stays 0.
    egaInfo = static_cast<uint8_t>(EgaInfoAt256K | (IsEgaKind(active) ? 0 : EgaInactiveBit));
  }
  setup.EgaInfo = plan.EgaInfo.value_or(egaInfo);
  setup.KeyboardFlags = plan.KeyboardFlags;
  return setup;
}

// Runs after the adapters are attached, so that a port one of them registered is found and changed
// in place.
void StickStatusPort(SimulatedPc& pc, uint8_t value) {
  for (VideoStatusPort* port : pc.DevicesOf<VideoStatusPort>()) {
    if (port->Port() == HerculesStatusPort) {
      port->StickAt(value);
      return;
    }
  }
  // No adapter brought this port, so one is added: the stuck value must be readable on a
  // color-only machine too.
  auto port = std::make_shared<VideoStatusPort>(HerculesStatusPort, StatusKind::Mda);
  port->StickAt(value);
  port->Attach(pc);
  pc.AddDevice(port);
}

}  // namespace

std::unique_ptr<SimulatedPc> BuildMachine(const MachinePlan& plan, std::string& error) {
  error.clear();
  if (plan.Adapters.empty()) {
    error = "the machine has no display adapter";
    return nullptr;
  }
  auto pc = std::make_unique<SimulatedPc>();
  pc->SetCpu(plan.Cpu);
  auto garbage = std::make_shared<RegisterGarbage>(plan.GarbageRegisters);
  pc->MapMemory(0, static_cast<uint32_t>(plan.MemoryKb) * 1024, true);

  auto system = std::make_shared<SystemBios>(
      SystemBiosSetup{plan.ModelByte, plan.ConfigModel, plan.ConfigSubmodel}, garbage);
  system->Attach(*pc);
  pc->AddDevice(system);

  for (size_t i = 0; i < plan.Adapters.size(); ++i) {
    std::string collision = AttachAdapter(*pc, plan.Adapters[i], plan);
    if (!collision.empty()) {
      // The other party is taken to be adapter 0, which holds for the one or two adapters that a
      // profile can name.
      error = std::string(FactsOf(plan.Adapters[i].Kind).Name) + " and " +
              FactsOf(plan.Adapters[0].Kind).Name + " both claim " + collision;
      return nullptr;
    }
  }

  VideoBiosSetup video = VideoSetup(plan, *pc);
  auto videoBios = std::make_shared<VideoBios>(video, garbage);
  videoBios->Attach(*pc);
  pc->AddDevice(videoBios);
  FillBiosDataArea(*pc, DataSetup(plan, video));
  if (plan.StuckStatus) {
    StickStatusPort(*pc, *plan.StuckStatus);
  }
  AnswerDosVersion(*pc, plan.DosMajor, plan.DosMinor, garbage);
  return pc;
}
