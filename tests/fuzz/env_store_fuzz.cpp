// A random environment block and a random sequence of SetEnvVar, GetEnvVar,
// EnvFree and WalkEnv against a plain list of entries. Every access must lie
// inside the block (the platform's fence stops the run otherwise), the guard
// bytes around it must stay, and each result and the whole block must be what
// the list says.
//
// Input: the block (size word; shape byte: bit 0 takes the size as it stands,
// from 0 to FFFFh, else modulo 512 below 8000h so that most blocks are small
// and quick; bit 1: a segment word follows, else the block lies at 1000h;
// fill byte and stride byte: the bytes after the
// content are the fill byte, with a NUL every stride bytes when stride is not
// 0; end word: unless FFFFh, two NULs there end the list early, so a large
// block need not come whole from the input; content length word and content),
// then operations: a kind byte, a length byte and a name, and for SetEnvVar a
// length byte and a value. The program's names and values never hold NUL, so
// NUL bytes become 'a' and 'x'.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_platform.h"
#include "masterenv/master_env.h"
#include "support/env_model.h"
#include "support/env_walk.h"

namespace {

constexpr uint16_t UsualSegment = 0x1000;
constexpr uint32_t GuardBytes = 16;
constexpr uint8_t Guard = 0x5A;
constexpr uint16_t SmallBlocks = 512;

uint16_t BlockSegment = UsualSegment;

std::string BlockBytes(uint16_t size) {
  return FuzzPlatform::PeekBytes(FuzzPlatform::Linear(BlockSegment, 0), size);
}

bool GuardsIntact(uint16_t size) {
  uint32_t start = FuzzPlatform::Linear(BlockSegment, 0);
  for (uint32_t i = 0; i < GuardBytes; ++i) {
    if (FuzzPlatform::Peek(start - GuardBytes + i) != Guard ||
        FuzzPlatform::Peek(start + size + i) != Guard) {
      return false;
    }
  }
  return true;
}

std::string WithoutNul(std::string text, char replacement) {
  for (char& c : text) {
    c = c == '\0' ? replacement : c;
  }
  return text;
}

TextView View(const std::string& text) {
  return TextView(text.data(), static_cast<uint16_t>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  FuzzPlatform::ResetMachine();
  uint16_t blockSize = in.Word();
  uint8_t shape = in.Byte();
  if ((shape & 1) == 0 && blockSize < 0x8000) {
    blockSize %= SmallBlocks;
  }
  BlockSegment = (shape & 2) != 0 ? in.Word() : UsualSegment;
  if (BlockSegment == 0) {
    BlockSegment = UsualSegment;  // segment 0 is the store's "not found"
  }
  uint8_t fill = in.Byte();
  uint8_t stride = in.Byte();
  uint16_t end = in.Word();
  std::string block = in.Bytes(in.Word()).substr(0, blockSize);
  for (size_t at = block.size(); at < blockSize; ++at) {
    block += (stride != 0 && (at + 1) % stride == 0u) ? '\0' : static_cast<char>(fill);
  }
  if (end != 0xFFFF && end < blockSize) {
    block[end] = '\0';
    block[end == 0 ? 0 : end - 1] = '\0';
  }

  uint32_t start = FuzzPlatform::Linear(BlockSegment, 0);
  for (uint32_t i = 0; i < GuardBytes; ++i) {
    FuzzPlatform::Poke(start - GuardBytes + i, Guard);
    FuzzPlatform::Poke(start + blockSize + i, Guard);
  }
  for (uint32_t i = 0; i < blockSize; ++i) {
    FuzzPlatform::Poke(start + i, static_cast<uint8_t>(block[i]));
  }
  EnvModel model = EnvModel::Parse(block);
  EnvDescriptor env = {BlockSegment, blockSize};
  FuzzPlatform::FenceTo(BlockSegment, blockSize);

  while (!in.Empty()) {
    uint8_t kind = in.Byte() % 4;
    std::string name = WithoutNul(in.Bytes(in.Byte()), 'a');
    std::string detail = "segment " + std::to_string(BlockSegment) + ", size " +
                         std::to_string(blockSize) + ", name [" + name + "]";
    if (kind == 0) {
      std::string value = WithoutNul(in.Bytes(in.Byte()), 'x');
      bool expected = model.Set(name, value);
      // A refused change, or a value that is there already, may write nothing
      // at all: the platform stops the run if it does.
      FuzzPlatform::ForbidWrites(!expected || model.WroteNothing());
      if (SetEnvVar(env, View(name), View(value)) != expected) {
        FuzzFailure("SetEnvVar result", detail + ", value [" + value + "]");
      }
      FuzzPlatform::ForbidWrites(false);
      if (expected && BlockBytes(blockSize) != model.Render()) {
        FuzzFailure("block after SetEnvVar", detail + ", value [" + value + "]");
      }
    } else if (kind == 1) {
      LongText value = GetEnvVar(env, View(name));
      if (std::string(value.Data(), value.Length()) != model.Get(name)) {
        FuzzFailure("GetEnvVar", detail);
      }
    } else if (kind == 2) {
      if (EnvFree(env) != model.Free()) {
        FuzzFailure("EnvFree", detail);
      }
    } else {
      WalkedEnv walked = Walked(env);
      if (walked.Entries != model.List() || !walked.PiecesFit) {
        FuzzFailure("WalkEnv", detail);
      }
    }
    if (!GuardsIntact(blockSize)) {
      FuzzFailure("guard bytes", detail);
    }
  }
  return 0;
}
