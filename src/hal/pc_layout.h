// The PC's memory layouts that the program reads, as types with named fields,
// each checked against the address that the PC documents. The assembler
// includes this header too: it sees only the offsets that it needs, as
// macros, and the C++ side checks those against the structs.
#pragma once

// What the start-up code needs before any compiled code runs; PcFacts takes
// its constants from here.
#define PC_VIDEO_INTERRUPT 0x10
#define PC_VIDEO_TELETYPE 0x0E
#define PC_DOS_INTERRUPT 0x21
#define PC_DOS_EXIT 0x4C
#define PC_FLAGS_HIGH_NIBBLE 0xF000  // forced on by an 8086, 8088 and 80186
#define PC_FLAGS_NT_IOPL 0x7000      // kept clear by an 80286 in real mode

// Program segment prefix: the segment just past the memory DOS gave us.
#define PSP_MEMORY_TOP 0x02

// RegisterSet as the interrupt routine reads and writes it.
#define REGISTER_SET_AX 0
#define REGISTER_SET_BX 2
#define REGISTER_SET_CX 4
#define REGISTER_SET_DX 6
#define REGISTER_SET_DI 8
#define REGISTER_SET_ES 10
#define REGISTER_SET_CARRY 12
#define REGISTER_SET_FLAGS 14

#ifndef __ASSEMBLER__

#include <stddef.h>
#include <stdint.h>

#include "hal/register_set.h"

namespace PcLayout {

// Segment 0: one far pointer per interrupt vector.
struct FarPointer {
  uint16_t Offset;
  uint16_t Segment;
};
struct InterruptVectorTable {
  FarPointer Vectors[256];
};
static_assert(offsetof(InterruptVectorTable, Vectors[0x2E].Segment) == 0x00BA);

// BIOS data area at 0040:0000, the fields that the program reads or sets.
struct __attribute__((packed)) BiosDataArea {
  uint8_t Unused00[0x49];
  uint8_t VideoMode;  // 49h
  uint16_t Columns;   // 4Ah
  uint8_t Unused4C[0x16];
  uint8_t ActivePage;  // 62h
  uint16_t CrtcPort;   // 63h: 3B4h or 3D4h
  uint8_t Unused65[0x1F];
  uint8_t RowsMinusOne;  // 84h: 0 before the EGA
  uint8_t Unused85[0x02];
  uint8_t EgaInfo;  // 87h: bit 3 set when the EGA is not the active display
  uint8_t Unused88[0x0E];
  uint8_t KeyboardFlags;  // 96h: bit 4 set for an enhanced keyboard
};
static_assert(offsetof(BiosDataArea, VideoMode) == 0x49);
static_assert(offsetof(BiosDataArea, Columns) == 0x4A);
static_assert(offsetof(BiosDataArea, ActivePage) == 0x62);
static_assert(offsetof(BiosDataArea, CrtcPort) == 0x63);
static_assert(offsetof(BiosDataArea, RowsMinusOne) == 0x84);
static_assert(offsetof(BiosDataArea, EgaInfo) == 0x87);
static_assert(offsetof(BiosDataArea, KeyboardFlags) == 0x96);

// DOS memory control block: the paragraph just below the block it describes.
struct __attribute__((packed)) MemoryControlBlock {
  uint8_t Signature;  // 'M', or 'Z' for the last block
  uint16_t Owner;     // PSP segment of the owner
  uint16_t Size;      // in paragraphs, this header not counted
  uint8_t Reserved[3];
  char Name[8];  // DOS 4 and later
};
static_assert(offsetof(MemoryControlBlock, Signature) == 0);
static_assert(offsetof(MemoryControlBlock, Owner) == 1);
static_assert(offsetof(MemoryControlBlock, Size) == 3);
static_assert(sizeof(MemoryControlBlock) == 16);

// Program segment prefix, at offset 0 of a program's segment.
struct __attribute__((packed)) ProgramSegmentPrefix {
  uint16_t ExitCall;   // INT 20h
  uint16_t MemoryTop;  // segment just past the program's memory
  uint8_t Unused04[0x12];
  uint16_t Parent;  // 16h: the parent's PSP segment
  uint8_t Unused18[0x14];
  uint16_t Environment;  // 2Ch: 0 when none is recorded
  uint8_t Unused2E[0x52];
  uint8_t TailLength;  // 80h
  char Tail[127];      // 81h: the command tail, ended by CR
};
static_assert(offsetof(ProgramSegmentPrefix, MemoryTop) == PSP_MEMORY_TOP);
static_assert(offsetof(ProgramSegmentPrefix, Parent) == 0x16);
static_assert(offsetof(ProgramSegmentPrefix, Environment) == 0x2C);
static_assert(offsetof(ProgramSegmentPrefix, TailLength) == 0x80);
static_assert(offsetof(ProgramSegmentPrefix, Tail) == 0x81);
static_assert(sizeof(ProgramSegmentPrefix) == 0x100);

// System configuration table, at the ES:BX that INT 15h AH=C0h returns.
struct __attribute__((packed)) SystemConfigTable {
  uint16_t Length;  // bytes that follow this word
  uint8_t Model;
  uint8_t Submodel;
  uint8_t BiosRevision;
  uint8_t Features[5];
};
static_assert(offsetof(SystemConfigTable, Model) == 2);
static_assert(offsetof(SystemConfigTable, Submodel) == 3);
static_assert(offsetof(SystemConfigTable, BiosRevision) == 4);
static_assert(offsetof(SystemConfigTable, Features) == 5);

// The 3270 PC configuration table that INT 10h AH=30h locates.
struct __attribute__((packed)) Config3270Table {
  uint8_t Unused00[2];
  uint8_t Display;
};
static_assert(offsetof(Config3270Table, Display) == 2);

static_assert(offsetof(RegisterSet, AX) == REGISTER_SET_AX);
static_assert(offsetof(RegisterSet, BX) == REGISTER_SET_BX);
static_assert(offsetof(RegisterSet, CX) == REGISTER_SET_CX);
static_assert(offsetof(RegisterSet, DX) == REGISTER_SET_DX);
static_assert(offsetof(RegisterSet, DI) == REGISTER_SET_DI);
static_assert(offsetof(RegisterSet, ES) == REGISTER_SET_ES);
static_assert(offsetof(RegisterSet, Carry) == REGISTER_SET_CARRY);
static_assert(offsetof(RegisterSet, Flags) == REGISTER_SET_FLAGS);

}  // namespace PcLayout

#endif
