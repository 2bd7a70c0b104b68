// Raw machine facts recorded at start-up; names come only from the classification.
#pragma once

#include <stdint.h>

struct ProbeStateRecord {
  // Display (written by ProbeDisplay).
  uint8_t VideoMode;
  uint8_t ScreenCols;
  uint8_t ScreenRows;
  uint8_t ModelByte;
  uint8_t ActiveDisplay;
  uint8_t AlternateDisplay;
  uint8_t HasDcc;
  uint8_t Is3270;
  uint8_t Display3270;
  uint16_t ConvertibleDisplay;
  uint8_t HerculesKind;
  uint8_t FirstRun;
  // Model and processor (written by ProbeCpu and ReadModelBytes).
  uint8_t SubmodelByte;
  uint8_t CpuClass;
  // DOS and keyboard (written by ProbeSystemFacts, just before the classification).
  uint8_t DosMajor;
  uint8_t DosMinor;
  uint8_t KeyboardFlags;  // the BIOS byte at 0040:0096, as it stands
};

extern ProbeStateRecord ProbeState;

// Display codes of the display combination service: those the probe assigns
// itself, and the first VGA code, which its tests compare with.
namespace DisplayCode {
constexpr uint8_t None = 0x00;
constexpr uint8_t Mda = 0x01;
constexpr uint8_t Cga = 0x02;
constexpr uint8_t EgaColor = 0x04;
constexpr uint8_t EgaMono = 0x05;
constexpr uint8_t VgaMono = 0x07;
}  // namespace DisplayCode

namespace HerculesKindCode {
constexpr uint8_t None = 0;
constexpr uint8_t Graphics = 1;
constexpr uint8_t Plus = 2;
constexpr uint8_t InColor = 3;
}  // namespace HerculesKindCode

namespace CpuClassCode {
constexpr uint8_t I8086 = 0;
constexpr uint8_t I80186 = 1;
constexpr uint8_t I80286 = 2;
constexpr uint8_t I80386 = 3;
}  // namespace CpuClassCode
