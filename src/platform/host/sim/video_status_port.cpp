// The display status port's bits, the beam moving on with each read.
#include "platform/host/sim/video_status_port.h"

namespace {

constexpr uint8_t HorizontalBit = 0x01;
constexpr uint8_t VerticalBit = 0x08;
constexpr uint8_t HerculesRetraceBit = 0x80;  // 0 while the beam returns
constexpr uint8_t UnusedHighBits = 0xF0;
constexpr uint8_t IdShift = 4;
constexpr uint32_t FramePeriod = 64;  // reads per frame for bit 3
constexpr uint32_t FrameRetrace = 4;

}  // namespace

// Only three id bits are kept, so the shift by 4 cannot reach bit 7.
VideoStatusPort::VideoStatusPort(uint16_t port, StatusKind kind, uint8_t herculesId,
                                 RetraceTiming retrace)
    : Number(port), Kind(kind), Id(static_cast<uint8_t>(herculesId & 0x07)), Retrace(retrace) {}

void VideoStatusPort::Attach(SimulatedPc& pc) {
  pc.ClaimPort(
      Number, [this] { return Read(); }, nullptr);
}

uint8_t VideoStatusPort::Read() {
  // Counted before the stuck check, so Reads() includes stuck reads; the first read is number 0.
  uint32_t read = ReadCount++;
  if (Stuck) {
    return *Stuck;
  }
  // Bit 0 is set on odd reads, bit 3 on the last 4 of each 64: reads 60 to 63, then 124 to 127.
  uint8_t beam =
      static_cast<uint8_t>(((read & 1) != 0 ? HorizontalBit : 0) |
                           (read % FramePeriod >= FramePeriod - FrameRetrace ? VerticalBit : 0));
  switch (Kind) {
    case StatusKind::Mda:
    case StatusKind::Cga:
      return static_cast<uint8_t>(UnusedHighBits | beam);
    case StatusKind::Hercules: {
      // A period of 0 means no retrace: the test stops before the modulo, and bit 7 stays 1.
      bool inRetrace =
          Retrace.Period != 0 && read % Retrace.Period >= Retrace.Period - Retrace.Length;
      // Id 5 outside retrace gives D0h, or D1h on odd reads; the beam's bit 3 is left out.
      return static_cast<uint8_t>((inRetrace ? 0 : HerculesRetraceBit) | (Id << IdShift) |
                                  (beam & HorizontalBit));
    }
    case StatusKind::Ega:
      return beam;
  }
  return beam;
}
