// The core's only way to the PC. Each program links exactly one realisation:
// the real machine (platform/dos) or the simulated one (platform/host).
#pragma once

#include <stdint.h>

#include "hal/register_set.h"

namespace MachineAccess {

// The registers go in from the record and come back in it, as the service
// left them: a record returned by value costs the DOS program a copy and a
// realigned stack slot.
void CallInterrupt(uint8_t vector, RegisterSet& registers);

uint8_t ReadByte(uint16_t segment, uint16_t offset);
uint16_t ReadWord(uint16_t segment, uint16_t offset);
// Ranges stay within one segment (the offset wraps) and cost one operation
// of the machine, not one per byte.
void ReadBytes(uint16_t segment, uint16_t offset, char* to, uint16_t count);
// Offset of the first byte equal to value in the count bytes from offset, or
// offset + count when there is none.
uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value);
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value);
void WriteBytes(uint16_t segment, uint16_t offset, const char* from, uint16_t count);
// Correct when the ranges overlap.
void MoveBytes(uint16_t segment, uint16_t toOffset, uint16_t fromOffset, uint16_t count);
void FillBytes(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value);

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);

uint16_t ReadFlags();
void WriteFlags(uint16_t flags);
// Shifted by the processor itself: an 8086 shifts by the whole count, later ones by count mod 32.
uint16_t ShiftLeftByCount(uint16_t value, uint8_t count);
void EnableInterrupts();

// The segment the program runs in. A .COM's code segment is its PSP, which
// DOS 2 has no call to ask for.
uint16_t ProgramSegment();

}  // namespace MachineAccess
