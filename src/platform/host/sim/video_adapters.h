// The display adapters a machine can hold, as data: the ports and memory each
// claims, the code the PS/2 BIOS gives it, and the BIOS that comes with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/host/sim/crt_controller.h"
#include "platform/host/sim/machine_plan.h"
#include "platform/host/sim/simulated_pc.h"
#include "platform/host/sim/video_bios.h"
#include "platform/host/sim/video_status_port.h"

// The monitor an adapter drives: always the same one, or the one the profile chooses.
enum class MonitorChoice : uint8_t { Mono, Color, Either };
// Where its CRT controller answers: 3B4h, 3D4h, or the one that goes with the monitor.
enum class CrtcPorts : uint8_t { Mono, Color, ByMonitor };

struct AdapterFacts {
  AdapterKind Kind;
  const char* Name;  // as profiles write it
  MonitorChoice Monitor;
  CrtcChip Chip;
  CrtcPorts Ports;
  StatusKind Status;
  uint8_t HerculesId;  // status bits 4 to 6
  uint8_t MonoDcc;     // the PS/2 BIOS's display code with a mono monitor
  uint8_t ColorDcc;    // and with a colour one
  VideoBiosLevel Bios;
  uint16_t TextWindowKiB;      // at B000:0000 on mono ports, B800:0000 on colour ones
  uint16_t GraphicsWindowKiB;  // at A000:0000
  uint16_t RomKiB;             // option ROM at C000:0000
};

std::span<const AdapterFacts> AllAdapterFacts();
const AdapterFacts& FactsOf(AdapterKind kind);

MonitorKind MonitorOf(const AdapterPlan& adapter);
uint16_t CrtcPortOf(const AdapterPlan& adapter);
uint8_t DisplayCodeOf(const AdapterPlan& adapter);

// Attaches the adapter's CRT controller, status port and memory. Returns an
// empty text, or what it collided with (a port or memory another device holds).
std::string AttachAdapter(SimulatedPc& pc, const AdapterPlan& adapter, const MachinePlan& machine);
