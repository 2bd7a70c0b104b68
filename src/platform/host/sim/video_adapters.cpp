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

constexpr AdapterFacts Adapters[] = {
    // kind, name, chooses monitor, fixed monitor, chip, mono ports, colour ports, status,
    // Hercules id, mono code, colour code, BIOS, text, graphics, ROM
    {AdapterKind::Mda, "mda", false, Mono, CrtcChip::Mc6845, MonoCrtcIndex, MonoCrtcIndex,
     StatusKind::Mda, 0, 0x01, 0x01, VideoBiosLevel::Planar, 4 * K, 0, 0},
    {AdapterKind::Cga, "cga", false, Color, CrtcChip::Mc6845, ColorCrtcIndex, ColorCrtcIndex,
     StatusKind::Cga, 0, 0x02, 0x02, VideoBiosLevel::Planar, 16 * K, 0, 0},
    {AdapterKind::Ega, "ega", true, Color, CrtcChip::Ega, MonoCrtcIndex, ColorCrtcIndex,
     StatusKind::Ega, 0, 0x05, 0x04, VideoBiosLevel::Ega, 32 * K, 64 * K, 16 * K},
    {AdapterKind::Vga, "vga", true, Color, CrtcChip::Vga, MonoCrtcIndex, ColorCrtcIndex,
     StatusKind::Ega, 0, 0x07, 0x08, VideoBiosLevel::Vga, 32 * K, 64 * K, 32 * K},
    // The MCGA keeps the colour ports even with a monochrome display.
    {AdapterKind::Mcga, "mcga", true, Color, CrtcChip::Vga, ColorCrtcIndex, ColorCrtcIndex,
     StatusKind::Ega, 0, 0x0B, 0x0C, VideoBiosLevel::Mcga, 32 * K, 64 * K, 0},
    // The PGC shows its CGA emulation on the CGA's ports.
    {AdapterKind::Pgc, "pgc", false, Color, CrtcChip::Mc6845, ColorCrtcIndex, ColorCrtcIndex,
     StatusKind::Cga, 0, 0x06, 0x06, VideoBiosLevel::Planar, 16 * K, 0, 0},
    {AdapterKind::Hercules, "hercules", false, Mono, CrtcChip::Mc6845, MonoCrtcIndex, MonoCrtcIndex,
     StatusKind::Hercules, 0x0, 0x01, 0x01, VideoBiosLevel::Planar, 32 * K, 0, 0},
    {AdapterKind::HerculesPlus, "hercules_plus", false, Mono, CrtcChip::Mc6845, MonoCrtcIndex,
     MonoCrtcIndex, StatusKind::Hercules, 0x1, 0x01, 0x01, VideoBiosLevel::Planar, 32 * K, 0, 0},
    {AdapterKind::HerculesInColor, "hercules_incolor", false, Mono, CrtcChip::Mc6845, MonoCrtcIndex,
     MonoCrtcIndex, StatusKind::Hercules, 0x5, 0x01, 0x01, VideoBiosLevel::Planar, 32 * K, 0, 0},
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
