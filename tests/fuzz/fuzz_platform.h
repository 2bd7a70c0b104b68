// The platform under the fuzz targets: a flat 1 MiB memory that can be fenced
// to one block (any access outside it stops the run), an INT 21h AH=62h answer,
// and a console that keeps what is written. The arguments are DOS's own:
// the real command-tail splitter reads them from the PSP in this memory.
#pragma once

#include <cstdint>
#include <string>

namespace FuzzPlatform {

constexpr uint32_t MemorySize = 0x100000;

// Every byte reads FFh, as absent memory does; no fence; counters at 0.
void ResetMachine();
void Poke(uint32_t linear, uint8_t value);
void PokeBytes(uint32_t linear, const uint8_t* bytes, uint32_t count);
uint8_t Peek(uint32_t linear);
std::string PeekBytes(uint32_t linear, uint32_t count);
uint32_t Linear(uint16_t segment, uint16_t offset);

// From now on only segment:0 .. segment:size-1 may be read or written.
void FenceTo(uint16_t segment, uint32_t size);
// From now on only segment:0 .. segment:size-1 may be written; reads go anywhere.
void FenceWritesTo(uint16_t segment, uint32_t size);
void RemoveFence();
// No write at all may happen.
void ForbidWrites(bool forbidden);

// A run of count bytes at segment:offset, checked as its single bytes would
// be (and counted as that many reads), for the platform's runs of bytes.
// Null when the run wraps within the segment or at 1 MiB: those go byte by byte.
uint8_t* Run(uint16_t segment, uint16_t offset, uint32_t count, bool write);
// The memory itself, unchecked: where a run looks before its part is checked.
const uint8_t* Memory();

uint32_t ReadCount();
uint32_t InterruptCount();
void SetOwnPsp(uint16_t psp);

std::string& StandardOutput();
std::string& ConsoleOutput();

}  // namespace FuzzPlatform
