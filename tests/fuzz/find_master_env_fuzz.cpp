// FindMasterEnv on random memory images. It must end after a bounded number
// of reads, write nothing, call no service (our PSP is our segment), and return what
// an independent reading of the two search rules finds in the same image:
// the INT 2Eh rule first, the parent walk only when that finds nothing. Which
// block is the true one is the known-arena target's question; this one holds
// the search to its rules on images that no DOS would leave.
//
// Input: the INT 2Eh segment word, the own-PSP word, then records of a mode
// byte, a segment (a word when absolute, else a signed byte from the INT 2Eh
// segment, the own PSP or the previous record), a length byte (1 to 64) and
// the bytes written from that segment's offset 0.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "fuzz_platform.h"
#include "masterenv/master_env.h"

namespace {

constexpr uint32_t MostReads = 64;

uint8_t ByteAt(uint16_t segment, uint16_t offset) {
  return FuzzPlatform::Peek(FuzzPlatform::Linear(segment, offset));
}

uint16_t WordAt(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(ByteAt(segment, offset) |
                               ByteAt(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

// The block's arena header: 'M' or 'Z', owned by the PSP.
bool OwnedBy(uint16_t block, uint16_t psp) {
  uint16_t header = static_cast<uint16_t>(block - 1);
  uint8_t signature = ByteAt(header, 0);
  return (signature == 'M' || signature == 'Z') && WordAt(header, 1) == psp;
}

EnvDescriptor Block(uint16_t environment) {
  return {environment,
          static_cast<uint16_t>(WordAt(static_cast<uint16_t>(environment - 1), 3) * 16u)};
}

// The shell's block: what PSP:2Ch names, owned by the shell; with 0 there,
// the 'M' block right after the shell's own, owned by it.
bool ShellBlock(uint16_t shell, EnvDescriptor& found) {
  uint16_t environment = WordAt(shell, 0x2C);
  if (environment == 0) {
    uint16_t next = static_cast<uint16_t>(shell + WordAt(static_cast<uint16_t>(shell - 1), 3));
    if (ByteAt(next, 0) != 'M' || WordAt(next, 1) != shell) {
      return false;
    }
    environment = static_cast<uint16_t>(next + 1);
  } else if (!OwnedBy(environment, shell)) {
    return false;
  }
  found = Block(environment);
  return true;
}

// MS-DOS's COMMAND.COM: vector 2Eh's segment is its PSP, a block of its own
// ('M', or 'Z' as SvarCOM's), and it is its own parent (a resident that took
// the vector is not).
bool ByInt2e(EnvDescriptor& found) {
  uint16_t shell = WordAt(0, 0xBA);
  if (!OwnedBy(shell, shell) || WordAt(shell, 0x16) != shell) {
    return false;
  }
  return ShellBlock(shell, found);
}

// The first PSP up from our own that is its own parent, 32 steps at most.
bool ByParents(uint16_t own, EnvDescriptor& found) {
  uint16_t chain[33] = {own};
  int shellAt = -1;
  for (int steps = 0; steps <= 32 && chain[steps] != 0; ++steps) {
    uint16_t parent = WordAt(chain[steps], 0x16);
    if (parent == chain[steps]) {
      shellAt = steps;
      break;
    }
    if (steps < 32) {
      chain[steps + 1] = parent;
    }
  }
  if (shellAt < 0) {
    return false;
  }
  uint16_t shell = chain[shellAt];
  return OwnedBy(shell, shell) && ShellBlock(shell, found);
}

EnvDescriptor Reference(uint16_t own) {
  EnvDescriptor found = {0, 0};
  if (!ByInt2e(found) && !ByParents(own, found)) {
    found = {0, 0};
  }
  return found;
}

std::string Hex(uint16_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) {
    text += digits[(value >> shift) & 0xF];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  FuzzPlatform::ResetMachine();
  uint16_t int2e = in.Word();
  uint16_t own = in.Word();
  FuzzPlatform::Poke(0xBA, static_cast<uint8_t>(int2e));
  FuzzPlatform::Poke(0xBB, static_cast<uint8_t>(int2e >> 8));
  FuzzPlatform::SetOwnPsp(own);

  uint16_t previous = own;
  while (!in.Empty()) {
    uint8_t mode = in.Byte() % 4;
    uint16_t segment = 0;
    if (mode == 0) {
      segment = in.Word();
    } else {
      uint16_t base = mode == 1 ? int2e : mode == 2 ? own : previous;
      segment = static_cast<uint16_t>(base + static_cast<int8_t>(in.Byte()));
    }
    std::string bytes = in.Bytes(1 + in.Byte() % 64);
    for (size_t i = 0; i < bytes.size(); ++i) {
      FuzzPlatform::Poke(FuzzPlatform::Linear(segment, 0) + static_cast<uint32_t>(i),
                         static_cast<uint8_t>(bytes[i]));
    }
    previous = segment;
  }

  EnvDescriptor expected = Reference(own);
  FuzzPlatform::ForbidWrites(true);
  EnvDescriptor env = {0xDEAD, 0xBEEF};
  FindMasterEnv(env);
  FuzzPlatform::ForbidWrites(false);

  std::string detail = "INT 2Eh " + Hex(int2e) + ", own PSP " + Hex(own) + ": found " +
                       Hex(env.Segment) + "/" + Hex(env.Size) + ", expected " +
                       Hex(expected.Segment) + "/" + Hex(expected.Size);
  if (FuzzPlatform::ReadCount() > MostReads) {
    FuzzFailure("bounded search", detail + ", reads " + std::to_string(FuzzPlatform::ReadCount()));
  }
  if (FuzzPlatform::InterruptCount() != 0) {
    FuzzFailure("no service called", detail);
  }
  if (env.Segment != expected.Segment || env.Size != expected.Size) {
    FuzzFailure("accepted layout passes the search rules", detail);
  }
  return 0;
}
