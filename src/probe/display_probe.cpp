// The display probe: BIOS video services first, each recognised by its own
// answer, then tests of the adapters' ports for what the BIOS does not tell.
#include "probe/display_probe.h"

#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "probe/probe_call.h"
#include "probe/probe_state.h"

namespace {

using namespace PcFacts;

constexpr uint8_t MonoTextMode = 7;
constexpr uint8_t ModeMask = 0x7F;
constexpr uint8_t ConvertibleModel = 0xF9;
constexpr uint8_t NoTableByte = 0xFF;
constexpr uint8_t DefaultRows = 25;
constexpr uint16_t CrtcSettlePasses = 96;
constexpr uint16_t HerculesReads = 32768;
constexpr uint16_t RetraceChangesNeeded = 10;

// Every video service the probe asks takes AL = 0 and at most BL. The answer
// holds until the next call.
const RegisterSet& Video(uint8_t function, uint8_t bl = 0) {
  return ProbeCall(VideoInterrupt, RegisterSet::Join(function, 0), bl);
}

// Display codes are compared as signed bytes: 80h to FFh (FFh is "unknown")
// then fall below every real adapter's code.
int8_t Signed(uint8_t value) {
  return static_cast<int8_t>(value);
}

// The odd display codes are the monochrome displays (MDA, EGA and VGA mono).
constexpr uint8_t MonochromeCodeBit = 0x01;

// Returns true when the 3270 PC table names a display.
bool Probe3270() {
  const RegisterSet& out = Video(Video3270Table);
  if (out.CX == 0 && out.DX == 0) {
    return false;
  }
  ProbeState.Display3270 =
      MachineAccess::ReadByte(out.CX, static_cast<uint16_t>(out.DX + Table3270DisplayOffset));
  if (ProbeState.Display3270 == NoTableByte) {
    return false;
  }
  ProbeState.Is3270 = 1;
  return true;
}

// Returns true when the display combination code settles the adapter.
bool ProbeDisplayCombination() {
  const RegisterSet& out = Video(VideoDisplayCombination);
  if (out.AL() != DisplayCombinationAnswer) {
    return false;
  }
  ProbeState.HasDcc = 1;
  ProbeState.ActiveDisplay = out.BL();
  ProbeState.AlternateDisplay = out.BH();
  // A VGA or later display (07h up) is the whole answer: only its cursor
  // emulation is turned on. For the older codes the port tests run as they
  // do without the service.
  if (Signed(out.BL()) < Signed(DisplayCode::VgaMono)) {
    return false;
  }
  Video(VideoAlternateSelect, CursorEmulationSelector);
  return true;
}

void FinishProbe() {
  ProbeState.FirstRun = 0;
  // Only an EGA (04h) or later keeps the rows in the BIOS data area; older
  // adapters and unknown codes always show 25.
  if (Signed(ProbeState.ActiveDisplay) < Signed(DisplayCode::EgaColor)) {
    ProbeState.ScreenRows = DefaultRows;
  } else {
    ProbeState.ScreenRows =
        static_cast<uint8_t>(MachineAccess::ReadByte(BiosDataSegment, BdaRowsMinusOne) + 1);
  }
  if (ProbeState.ActiveDisplay == DisplayCode::EgaColor ||
      ProbeState.ActiveDisplay == DisplayCode::EgaMono) {
    uint8_t info = MachineAccess::ReadByte(BiosDataSegment, BdaEgaInfo);
    info = static_cast<uint8_t>((info & ~EgaRowsBit) |
                                (ProbeState.ScreenRows == DefaultRows ? 0 : EgaRowsBit));
    MachineAccess::WriteByte(BiosDataSegment, BdaEgaInfo, info);
  }
}

// The pause must not be folded away: the controller needs it on slow machines.
void SettleCrtc() {
  for (uint16_t pass = 0; pass < CrtcSettlePasses; ++pass) {
    asm volatile("" : : : "memory");
  }
}

uint8_t HerculesId() {
  return MachineAccess::PortIn(HerculesStatusPort) & HerculesIdMask;
}

// Reads up to HerculesReads values; true when every one gave the wanted id.
bool AllReadsGive(uint8_t id) {
  for (uint16_t read = 0; read < HerculesReads; ++read) {
    if (HerculesId() != id) {
      return false;
    }
  }
  return true;
}

void ProbeEga() {
  const RegisterSet& out = Video(VideoAlternateSelect, EgaInfoSelector);
  if (out.BL() == EgaInfoSelector) {
    return;
  }
  if (ProbeState.HasDcc != 0) {
    return;
  }
  uint8_t code = static_cast<uint8_t>(out.BH() + DisplayCode::EgaColor);
  if ((MachineAccess::ReadByte(BiosDataSegment, BdaEgaInfo) & EgaInactiveBit) != 0) {
    ProbeState.AlternateDisplay = code;
  } else {
    ProbeState.ActiveDisplay = code;
  }
}

void ProbeOtherCrtc() {
  if (ProbeState.AlternateDisplay != 0) {
    return;
  }
  uint16_t indexPort = MachineAccess::ReadWord(BiosDataSegment, BdaCrtcPort) ^ PortXorOtherCrtc;
  uint16_t dataPort = static_cast<uint16_t>(indexPort + 1);
  MachineAccess::PortOut(indexPort, CrtcCursorLow);
  uint8_t probe = static_cast<uint8_t>(MachineAccess::PortIn(dataPort) + 1);
  MachineAccess::PortOut(dataPort, probe);
  SettleCrtc();
  if (MachineAccess::PortIn(dataPort) != probe) {
    return;
  }
  MachineAccess::PortOut(dataPort, static_cast<uint8_t>(probe - 1));
  // A controller at the other port is the other kind: a colour one beside a
  // monochrome display, a monochrome one beside a colour display.
  ProbeState.AlternateDisplay =
      (ProbeState.ActiveDisplay & MonochromeCodeBit) != 0 ? DisplayCode::Cga : DisplayCode::Mda;
}

void ProbeHercules() {
  if (ProbeState.FirstRun == 0) {
    return;
  }
  ProbeState.HerculesKind = HerculesKindCode::None;
  if (ProbeState.ActiveDisplay != DisplayCode::Mda &&
      ProbeState.AlternateDisplay != DisplayCode::Mda) {
    return;
  }
  uint8_t reference = MachineAccess::PortIn(HerculesStatusPort) & RetraceBit;
  uint16_t differing = 0;
  for (uint16_t read = 0; read < HerculesReads && differing < RetraceChangesNeeded; ++read) {
    if ((MachineAccess::PortIn(HerculesStatusPort) & RetraceBit) != reference) {
      ++differing;
    }
  }
  if (differing < RetraceChangesNeeded) {
    return;
  }
  uint8_t kind = HerculesKindCode::Graphics;
  if (AllReadsGive(HerculesPlusId)) {
    kind = HerculesKindCode::Plus;
  } else if (AllReadsGive(HerculesInColorId)) {
    kind = HerculesKindCode::InColor;
  }
  ProbeState.HerculesKind = kind;
}

}  // namespace

void ProbeDisplay() {
  const RegisterSet& mode = Video(VideoGetMode);
  ProbeState.VideoMode = mode.AL() & ModeMask;
  ProbeState.ScreenCols = mode.AH();
  ProbeState.ModelByte = MachineAccess::ReadByte(RomSegment, ModelByteOffset);

  ProbeState.ActiveDisplay =
      ProbeState.VideoMode == MonoTextMode ? DisplayCode::Mda : DisplayCode::Cga;
  ProbeState.HasDcc = 0;
  ProbeState.Is3270 = 0;
  ProbeState.AlternateDisplay = 0;

  if (ProbeState.ModelByte == ConvertibleModel) {
    ProbeState.ConvertibleDisplay = Video(VideoConvertibleDisplay).AX;
  } else if (!Probe3270() && !ProbeDisplayCombination()) {
    ProbeEga();
    ProbeOtherCrtc();
    ProbeHercules();
  }
  FinishProbe();
}
