#include "platform/host/sim/video_adapters.h"

#include <cstdio>
#include <memory>

#include "hal/pc_facts.h"

namespace {

using PcFacts::ColorCrtcIndex;
using PcFacts::MonoCrtcIndex;

constexpr uint32_t MonoTextStart = 0xB0000;
constexpr uint32_t ColorTextStart = 0xB8000;
constexpr uint32_t GraphicsStart = 0xA0000;
constexpr uint32_t OptionRomStart = 0xC0000;
constexpr uint16_t StatusAboveIndex = 6;  // 3B4h -> 3BAh, 3D4h -> 3DAh
constexpr uint8_t RomSignature[] = {0x55, 0xAA};

constexpr uint32_t K = 1024;

constexpr MonitorKind Mono = MonitorKind::Mono;
constexpr MonitorKind Color = MonitorKind::Color;

// The three Hercules cards differ only in the identification bits of their
// status port.
constexpr AdapterFacts HerculesCard(AdapterKind kind, const char* name, uint8_t id) {
  return {.Kind = kind,
          .Name = name,
          .ChoosesMonitor = false,
          .FixedMonitor = Mono,
          .Chip = CrtcChip::Mc6845,
          .MonoPorts = MonoCrtcIndex,
          .ColorPorts = MonoCrtcIndex,
          .Status = StatusKind::Hercules,
          .HerculesId = id,
          .MonoDcc = 0x01,
          .ColorDcc = 0x01,
          .Bios = VideoBiosLevel::Planar,
          .TextWindowSize = 32 * K,
          .GraphicsWindowSize = 0,
          .RomSize = 0};
}

constexpr AdapterFacts Adapters[] = {
    {.Kind = AdapterKind::Mda,
     .Name = "mda",
     .ChoosesMonitor = false,
     .FixedMonitor = Mono,
     .Chip = CrtcChip::Mc6845,
     .MonoPorts = MonoCrtcIndex,
     .ColorPorts = MonoCrtcIndex,
     .Status = StatusKind::Mda,
     .HerculesId = 0,
     .MonoDcc = 0x01,
     .ColorDcc = 0x01,
     .Bios = VideoBiosLevel::Planar,
     .TextWindowSize = 4 * K,
     .GraphicsWindowSize = 0,
     .RomSize = 0},
    {.Kind = AdapterKind::Cga,
     .Name = "cga",
     .ChoosesMonitor = false,
     .FixedMonitor = Color,
     .Chip = CrtcChip::Mc6845,
     .MonoPorts = ColorCrtcIndex,
     .ColorPorts = ColorCrtcIndex,
     .Status = StatusKind::Cga,
     .HerculesId = 0,
     .MonoDcc = 0x02,
     .ColorDcc = 0x02,
     .Bios = VideoBiosLevel::Planar,
     .TextWindowSize = 16 * K,
     .GraphicsWindowSize = 0,
     .RomSize = 0},
    {.Kind = AdapterKind::Ega,
     .Name = "ega",
     .ChoosesMonitor = true,
     .FixedMonitor = Color,
     .Chip = CrtcChip::Ega,
     .MonoPorts = MonoCrtcIndex,
     .ColorPorts = ColorCrtcIndex,
     .Status = StatusKind::Ega,
     .HerculesId = 0,
     .MonoDcc = 0x05,
     .ColorDcc = 0x04,
     .Bios = VideoBiosLevel::Ega,
     .TextWindowSize = 32 * K,
     .GraphicsWindowSize = 64 * K,
     .RomSize = 16 * K},
    {.Kind = AdapterKind::Vga,
     .Name = "vga",
     .ChoosesMonitor = true,
     .FixedMonitor = Color,
     .Chip = CrtcChip::Vga,
     .MonoPorts = MonoCrtcIndex,
     .ColorPorts = ColorCrtcIndex,
     .Status = StatusKind::Ega,
     .HerculesId = 0,
     .MonoDcc = 0x07,
     .ColorDcc = 0x08,
     .Bios = VideoBiosLevel::Vga,
     .TextWindowSize = 32 * K,
     .GraphicsWindowSize = 64 * K,
     .RomSize = 32 * K},
    // The MCGA keeps the colour ports even with a monochrome display.
    {.Kind = AdapterKind::Mcga,
     .Name = "mcga",
     .ChoosesMonitor = true,
     .FixedMonitor = Color,
     .Chip = CrtcChip::Vga,
     .MonoPorts = ColorCrtcIndex,
     .ColorPorts = ColorCrtcIndex,
     .Status = StatusKind::Ega,
     .HerculesId = 0,
     .MonoDcc = 0x0B,
     .ColorDcc = 0x0C,
     .Bios = VideoBiosLevel::Mcga,
     .TextWindowSize = 32 * K,
     .GraphicsWindowSize = 64 * K,
     .RomSize = 0},
    // The PGC shows its CGA emulation on the CGA's ports.
    {.Kind = AdapterKind::Pgc,
     .Name = "pgc",
     .ChoosesMonitor = false,
     .FixedMonitor = Color,
     .Chip = CrtcChip::Mc6845,
     .MonoPorts = ColorCrtcIndex,
     .ColorPorts = ColorCrtcIndex,
     .Status = StatusKind::Cga,
     .HerculesId = 0,
     .MonoDcc = 0x06,
     .ColorDcc = 0x06,
     .Bios = VideoBiosLevel::Planar,
     .TextWindowSize = 16 * K,
     .GraphicsWindowSize = 0,
     .RomSize = 0},
    HerculesCard(AdapterKind::Hercules, "hercules", 0x0),
    HerculesCard(AdapterKind::HerculesPlus, "hercules_plus", 0x1),
    HerculesCard(AdapterKind::HerculesInColor, "hercules_incolor", 0x5),
};

// A Hercules card's frame, counted in status reads: a little retrace in each.
constexpr RetraceTiming HerculesFrame = {1000, 40};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%Xh", static_cast<unsigned>(value));
  return text;
}

// Maps a window that no other device holds; returns what collided otherwise.
std::string ClaimWindow(SimulatedPc& pc, uint32_t start, uint32_t size, bool writable) {
  if (size == 0) {
    return "";
  }
  if (pc.AnyMapped(start, size)) {
    return "memory at " + Hex(start);
  }
  pc.MapMemory(start, size, writable);
  return "";
}

}  // namespace

std::span<const AdapterFacts> AllAdapterFacts() {
  return Adapters;
}

const AdapterFacts& FactsOf(AdapterKind kind) {
  for (const AdapterFacts& facts : Adapters) {
    if (facts.Kind == kind) {
      return facts;
    }
  }
  return Adapters[0];
}

MonitorKind MonitorOf(const AdapterPlan& adapter) {
  const AdapterFacts& facts = FactsOf(adapter.Kind);
  return facts.ChoosesMonitor ? adapter.Monitor : facts.FixedMonitor;
}

uint16_t CrtcPortOf(const AdapterPlan& adapter) {
  const AdapterFacts& facts = FactsOf(adapter.Kind);
  return MonitorOf(adapter) == MonitorKind::Mono ? facts.MonoPorts : facts.ColorPorts;
}

uint8_t DisplayCodeOf(const AdapterPlan& adapter) {
  const AdapterFacts& facts = FactsOf(adapter.Kind);
  return MonitorOf(adapter) == MonitorKind::Mono ? facts.MonoDcc : facts.ColorDcc;
}

std::string AttachAdapter(SimulatedPc& pc, const AdapterPlan& adapter, const MachinePlan& machine) {
  const AdapterFacts& facts = FactsOf(adapter.Kind);
  uint16_t index = CrtcPortOf(adapter);
  uint16_t status = static_cast<uint16_t>(index + StatusAboveIndex);
  for (uint16_t port : {index, static_cast<uint16_t>(index + 1), status}) {
    if (pc.PortClaimed(port)) {
      return "port " + Hex(port);
    }
  }
  bool mono = index == MonoCrtcIndex;
  std::string collision =
      ClaimWindow(pc, mono ? MonoTextStart : ColorTextStart, facts.TextWindowSize, true);
  if (collision.empty()) {
    collision = ClaimWindow(pc, GraphicsStart, facts.GraphicsWindowSize, true);
  }
  if (collision.empty() && facts.RomSize != 0) {
    collision = ClaimWindow(pc, OptionRomStart, facts.RomSize, false);
    for (uint32_t i = 0; collision.empty() && i < sizeof(RomSignature); ++i) {
      pc.Poke(OptionRomStart + i, RomSignature[i]);
    }
  }
  if (!collision.empty()) {
    return collision;
  }

  auto crtc = std::make_shared<CrtController>(index, facts.Chip);
  crtc->Attach(pc);
  pc.AddDevice(crtc);
  bool hercules = facts.Status == StatusKind::Hercules;
  auto statusPort = std::make_shared<VideoStatusPort>(
      status, facts.Status, hercules ? machine.HerculesId.value_or(facts.HerculesId) : 0,
      hercules ? machine.Retrace.value_or(HerculesFrame) : RetraceTiming{});
  statusPort->Attach(pc);
  pc.AddDevice(statusPort);
  return "";
}
