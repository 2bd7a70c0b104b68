// A .COM program loaded into a simulated PC as DOS loads one: the image at
// offset 100h of the PSP segment that the DOS layout prepared, the PSP's
// exit call, memory-top word and command tail, and the stack DOS gives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/com/command_tail.h"
#include "platform/host/sim/simulated_pc.h"

struct ComImage {
  std::vector<uint8_t> Bytes;
};

// Empty bytes and a reason in `error` when the file cannot be read or is no .COM.
ComImage ReadComFile(const std::string& path, std::string& error);

struct LoadedProgram {
  uint16_t Segment = 0;    // CS = DS = ES = SS = the PSP
  uint16_t MemoryTop = 0;  // PSP:02, the segment past the program's block
  uint16_t StackPointer = 0;
};

// Into the block that the machine's DOS layout gave the program (its PSP is
// the machine's program segment). False with a reason when it does not fit.
bool LoadComProgram(SimulatedPc& pc, const ComImage& image, const CommandTail& tail,
                    LoadedProgram& program, std::string& error);
