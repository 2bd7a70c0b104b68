// Hardware facts the program relies on, each written once.
#pragma once

#include <stdint.h>

namespace PcFacts {

// Interrupt vectors.
constexpr uint8_t VideoInterrupt = 0x10;
constexpr uint8_t KeyboardInterrupt = 0x16;
constexpr uint8_t SystemInterrupt = 0x15;
constexpr uint8_t DosInterrupt = 0x21;

// INT 10h functions (AH) and their sub-arguments.
constexpr uint8_t VideoSetCursor = 0x02;
constexpr uint8_t VideoGetCursor = 0x03;
constexpr uint8_t VideoScrollUp = 0x06;
constexpr uint8_t VideoWriteCharAttr = 0x09;
constexpr uint8_t VideoTeletype = 0x0E;
constexpr uint8_t VideoGetMode = 0x0F;
constexpr uint8_t VideoAlternateSelect = 0x12;
constexpr uint8_t EgaInfoSelector = 0x10;          // BL for "return EGA information"
constexpr uint8_t CursorEmulationSelector = 0x34;  // BL for "cursor emulation"
constexpr uint8_t VideoConvertibleDisplay = 0x15;
constexpr uint8_t VideoDisplayCombination = 0x1A;
constexpr uint8_t DisplayCombinationAnswer = 0x1A;  // AL when the service exists
constexpr uint8_t Video3270Table = 0x30;
constexpr uint8_t Table3270DisplayOffset = 2;

// INT 15h.
constexpr uint8_t SystemConfiguration = 0xC0;
constexpr uint8_t ConfigModelOffset = 2;
constexpr uint8_t ConfigSubmodelOffset = 3;

// INT 16h.
constexpr uint8_t KeyboardRead = 0x00;
constexpr uint8_t KeyboardPeek = 0x01;

// INT 21h functions (AH).
constexpr uint8_t DosWriteHandle = 0x40;
constexpr uint8_t DosCloseHandle = 0x3E;
constexpr uint8_t DosGetVersion = 0x30;
constexpr uint8_t DosExit = 0x4C;
constexpr uint8_t DosGetPsp = 0x62;

// Real-mode memory.
constexpr uint16_t BiosDataSegment = 0x0040;
constexpr uint16_t BdaCrtcPort = 0x0063;      // word: 3B4h or 3D4h
constexpr uint16_t BdaRowsMinusOne = 0x0084;  // byte
constexpr uint16_t BdaEgaInfo = 0x0087;       // byte: bit 3 set = EGA not active
constexpr uint8_t EgaInactiveBit = 0x08;
constexpr uint8_t EgaRowsBit = 0x01;
constexpr uint16_t BdaKeyboardFlags = 0x0096;  // byte, kept raw for the classification
constexpr uint16_t BdaColumns = 0x004A;        // word
constexpr uint16_t BdaActivePage = 0x0062;     // byte

constexpr uint16_t RomSegment = 0xF000;
constexpr uint16_t ModelByteOffset = 0xFFFE;

// Vector 2Eh's segment word in the interrupt table.
constexpr uint16_t VectorTableSegment = 0x0000;
constexpr uint16_t Int2eSegmentOffset = 0x00BA;

// DOS memory control block and program segment prefix.
constexpr uint16_t McbSignature = 0;       // byte
constexpr uint16_t McbOwner = 1;           // word
constexpr uint16_t McbSize = 3;            // word, paragraphs
constexpr uint8_t McbMiddle = 0x4D;        // 'M'
constexpr uint8_t McbLast = 0x5A;          // 'Z'
constexpr uint16_t PspParent = 0x16;       // word
constexpr uint16_t PspEnvironment = 0x2C;  // word
constexpr uint16_t PspTailLength = 0x80;   // byte
constexpr uint16_t PspTail = 0x81;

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

// Processor flags.
constexpr uint16_t FlagsHighNibble = 0xF000;
constexpr uint16_t FlagsBit15 = 0x8000;
constexpr uint16_t FlagsNtIopl = 0x7000;
constexpr uint16_t CarryFlag = 0x0001;

}  // namespace PcFacts
