// Hardware facts the program relies on, each written once.
#pragma once

#include <stdint.h>

#include "hal/pc_layout.h"

namespace PcFacts {

using namespace PcLayout;

// Interrupt vectors.
constexpr uint8_t VideoInterrupt = PC_VIDEO_INTERRUPT;
constexpr uint8_t KeyboardInterrupt = 0x16;
constexpr uint8_t SystemInterrupt = 0x15;
constexpr uint8_t DosInterrupt = PC_DOS_INTERRUPT;
constexpr uint8_t ProgramEndInterrupt = 0x20;  // INT 20h, whose call DOS puts at PSP:00

// INT 10h functions (AH) and their sub-arguments.
constexpr uint8_t VideoSetCursor = 0x02;
constexpr uint8_t VideoGetCursor = 0x03;
constexpr uint8_t VideoScrollUp = 0x06;
constexpr uint8_t VideoWriteCharAttr = 0x09;
constexpr uint8_t VideoTeletype = PC_VIDEO_TELETYPE;
constexpr uint8_t VideoGetMode = 0x0F;
constexpr uint8_t VideoAlternateSelect = 0x12;
constexpr uint8_t EgaInfoSelector = 0x10;          // BL for "return EGA information"
constexpr uint8_t CursorEmulationSelector = 0x34;  // BL for "cursor emulation"
constexpr uint8_t VideoConvertibleDisplay = 0x15;
constexpr uint8_t VideoDisplayCombination = 0x1A;
constexpr uint8_t DisplayCombinationAnswer = 0x1A;  // AL when the service exists
constexpr uint8_t Video3270Table = 0x30;
constexpr uint8_t Table3270DisplayOffset = offsetof(Config3270Table, Display);

// INT 15h.
constexpr uint8_t SystemConfiguration = 0xC0;
constexpr uint8_t ConfigModelOffset = offsetof(SystemConfigTable, Model);
constexpr uint8_t ConfigSubmodelOffset = offsetof(SystemConfigTable, Submodel);

// INT 16h.
constexpr uint8_t KeyboardRead = 0x00;
constexpr uint8_t KeyboardPeek = 0x01;

// INT 21h functions (AH).
constexpr uint8_t DosWriteHandle = 0x40;
constexpr uint8_t DosCloseHandle = 0x3E;
constexpr uint8_t DosGetVersion = 0x30;
constexpr uint8_t DosExit = PC_DOS_EXIT;
constexpr uint8_t DosGetPsp = 0x62;

// Real-mode memory; the offsets come from the layouts.
constexpr uint16_t BiosDataSegment = 0x0040;
constexpr uint16_t BdaVideoMode = offsetof(BiosDataArea, VideoMode);
constexpr uint16_t BdaCrtcPort = offsetof(BiosDataArea, CrtcPort);
constexpr uint16_t BdaRowsMinusOne = offsetof(BiosDataArea, RowsMinusOne);
constexpr uint8_t OldBiosRows = 25;  // BIOSes before the EGA leave RowsMinusOne at 0
constexpr uint16_t BdaEgaInfo = offsetof(BiosDataArea, EgaInfo);
constexpr uint8_t EgaInactiveBit = 0x08;
constexpr uint8_t EgaRowsBit = 0x01;
constexpr uint16_t BdaKeyboardFlags = offsetof(BiosDataArea, KeyboardFlags);  // kept raw
constexpr uint16_t BdaColumns = offsetof(BiosDataArea, Columns);
constexpr uint16_t BdaActivePage = offsetof(BiosDataArea, ActivePage);

constexpr uint16_t RomSegment = 0xF000;
constexpr uint16_t ModelByteOffset = 0xFFFE;

// Vector 2Eh's segment word in the interrupt table.
constexpr uint16_t VectorTableSegment = 0x0000;
constexpr uint16_t Int2eSegmentOffset = offsetof(InterruptVectorTable, Vectors[0x2E].Segment);

// DOS memory control block and program segment prefix.
constexpr uint16_t McbSignature = offsetof(MemoryControlBlock, Signature);
constexpr uint16_t McbOwner = offsetof(MemoryControlBlock, Owner);
constexpr uint16_t McbSize = offsetof(MemoryControlBlock, Size);
constexpr uint8_t McbMiddle = 0x4D;  // 'M'
constexpr uint8_t McbLast = 0x5A;    // 'Z'
constexpr uint16_t PspExitCall = offsetof(ProgramSegmentPrefix, ExitCall);
constexpr uint16_t PspMemoryTop = offsetof(ProgramSegmentPrefix, MemoryTop);
constexpr uint16_t PspParent = offsetof(ProgramSegmentPrefix, Parent);
constexpr uint16_t PspEnvironment = offsetof(ProgramSegmentPrefix, Environment);
constexpr uint16_t PspTailLength = offsetof(ProgramSegmentPrefix, TailLength);
constexpr uint16_t PspTail = offsetof(ProgramSegmentPrefix, Tail);

// Video I/O.
constexpr uint16_t PortXorOtherCrtc = 0x60;  // 3B4h <-> 3D4h
constexpr uint8_t CrtcCursorLow = 0x0F;
constexpr uint16_t HerculesStatusPort = 0x3BA;
constexpr uint8_t RetraceBit = 0x80;
constexpr uint8_t HerculesIdMask = 0x70;
constexpr uint8_t HerculesPlusId = 0x10;
constexpr uint8_t HerculesInColorId = 0x50;
constexpr uint16_t MonoCrtcIndex = 0x3B4;
constexpr uint16_t ColorCrtcIndex = 0x3D4;

// Text attributes: blink, intensity and foreground colour, and the background
// colour above them.
constexpr uint8_t DefaultAttribute = 0x07;  // light grey on black
constexpr uint8_t ForegroundBits = 0x8F;
constexpr uint8_t BackgroundBits = 0x70;
constexpr uint8_t BackgroundShift = 4;
constexpr uint8_t BackgroundColors = BackgroundBits >> BackgroundShift;

// Processor flags. Bits 12 to 15 read 1 on an 8086, 8088 and 80186 and 0 on
// an 80286 in real mode; bit 15 reads 0 on an 80386.
constexpr uint16_t FlagsHighNibble = PC_FLAGS_HIGH_NIBBLE;
constexpr uint16_t FlagsBit15 = 0x8000;
constexpr uint16_t FlagsNtIopl = PC_FLAGS_NT_IOPL;
constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;

}  // namespace PcFacts
