// The platform under the fuzz targets: a flat 1 MiB memory that can be fenced
// to one block (any access outside it stops the run), an INT 21h AH=62h answer,
// a console that keeps what is written, and arguments set by the target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FuzzPlatform {

constexpr uint32_t MemorySize = 0x100000;

// Every byte reads FFh, as absent memory does; no fence; counters at 0.
void ResetMachine();
void Poke(uint32_t linear, uint8_t value);
uint8_t Peek(uint32_t linear);
uint32_t Linear(uint16_t segment, uint16_t offset);

// From now on only segment:0 .. segment:size-1 may be read or written.
void FenceTo(uint16_t segment, uint32_t size);
void RemoveFence();
// No write at all may happen.
void ForbidWrites(bool forbidden);

uint32_t ReadCount();
uint32_t InterruptCount();
void SetOwnPsp(uint16_t psp);

void SetArguments(std::vector<std::string> arguments);
std::string& StandardOutput();
std::string& ConsoleOutput();

}  // namespace FuzzPlatform
