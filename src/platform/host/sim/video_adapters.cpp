// The table of display adapters, and each adapter attached to a PC.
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

constexpr uint32_t KiB = 1024;

// Short names for the table's columns.
using enum AdapterKind;
using Chip = CrtcChip;
using Status = StatusKind;
using Bios = VideoBiosLevel;
constexpr MonitorChoice Mono = MonitorChoice::Mono;
constexpr MonitorChoice Color = MonitorChoice::Color;
constexpr MonitorChoice Either = MonitorChoice::Either;
constexpr CrtcPorts MonoPorts = CrtcPorts::Mono;
constexpr CrtcPorts ColorPorts = CrtcPorts::Color;
constexpr CrtcPorts MonitorPorts = CrtcPorts::ByMonitor;

// The MCGA keeps the colour ports even with a monochrome display; the PGC shows
// its CGA emulation on the CGA's ports; the three Hercules cards differ only in
// the identification bits of their status port. Mono and colour: the PS/2
// BIOS's display code with each monitor (the same twice for an adapter that
// drives one only). Window and ROM sizes in KiB.
// clang-format off
constexpr AdapterFacts Adapters[] = {
  // kind           name                monitor chip          ports         status            id mono  colour BIOS          text graphics ROM
  {Mda,             "mda",              Mono,   Chip::Mc6845, MonoPorts,    Status::Mda,      0, 0x01, 0x01,  Bios::Planar, 4,   0,       0},
  {Cga,             "cga",              Color,  Chip::Mc6845, ColorPorts,   Status::Cga,      0, 0x02, 0x02,  Bios::Planar, 16,  0,       0},
  {Ega,             "ega",              Either, Chip::Ega,    MonitorPorts, Status::Ega,      0, 0x05, 0x04,  Bios::Ega,    32,  64,      16},
  {Vga,             "vga",              Either, Chip::Vga,    MonitorPorts, Status::Ega,      0, 0x07, 0x08,  Bios::Vga,    32,  64,      32},
  {Mcga,            "mcga",             Either, Chip::Vga,    ColorPorts,   Status::Ega,      0, 0x0B, 0x0C,  Bios::Mcga,   32,  64,      0},
  {Pgc,             "pgc",              Color,  Chip::Mc6845, ColorPorts,   Status::Cga,      0, 0x06, 0x06,  Bios::Planar, 16,  0,       0},
  {Hercules,        "hercules",         Mono,   Chip::Mc6845, MonoPorts,    Status::Hercules, 0, 0x01, 0x01,  Bios::Planar, 32,  0,       0},
  {HerculesPlus,    "hercules_plus",    Mono,   Chip::Mc6845, MonoPorts,    Status::Hercules, 1, 0x01, 0x01,  Bios::Planar, 32,  0,       0},
  {HerculesInColor, "hercules_incolor", Mono,   Chip::Mc6845, MonoPorts,    Status::Hercules, 5, 0x01, 0x01,  Bios::Planar, 32,  0,       0},
};
// clang-format on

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
  switch (FactsOf(adapter.Kind).Monitor) {
    case MonitorChoice::Mono:
      return MonitorKind::Mono;
    case MonitorChoice::Color:
      return MonitorKind::Color;
    case MonitorChoice::Either:
      break;
  }
  return adapter.Monitor;
}

uint16_t CrtcPortOf(const AdapterPlan& adapter) {
  switch (FactsOf(adapter.Kind).Ports) {
    case CrtcPorts::Mono:
      return MonoCrtcIndex;
    case CrtcPorts::Color:
      return ColorCrtcIndex;
    case CrtcPorts::ByMonitor:
      break;
  }
  return MonitorOf(adapter) == MonitorKind::Mono ? MonoCrtcIndex : ColorCrtcIndex;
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
      ClaimWindow(pc, mono ? MonoTextStart : ColorTextStart, facts.TextWindowKiB * KiB, true);
  if (collision.empty()) {
    collision = ClaimWindow(pc, GraphicsStart, facts.GraphicsWindowKiB * KiB, true);
  }
  if (collision.empty() && facts.RomKiB != 0) {
    collision = ClaimWindow(pc, OptionRomStart, facts.RomKiB * KiB, false);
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
