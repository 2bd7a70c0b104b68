// Whole, consistent DOS memory arenas made from arbitrary bytes, each with the
// answer that DOS's own conventions give: which block is the master
// environment, or that no block is safe to write. The generator placed every
// block, so it knows which PSP is a shell without reading memory back:
// a shell is its own parent (DOSBox's nested shell aside), a resident's
// parent is the shell that loaded it, only a permanent shell hooks INT 2Eh
// and a nested COMMAND /C leaves the vector with the shell that hooked it.
//
// Any input gives an arena; bytes past its end read 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the arena goes: every byte the generator lays down passes Write.
// Bytes it does not write (the free space of blocks, the rest of memory)
// keep whatever the memory holds.
class ArenaMemory {
 public:
  // Called for each block, its header included, before anything is written
  // into it, so that a memory mapped in regions can map it. A block of FFFFh
  // paragraphs runs past 1 MiB: the count says so, the caller wraps or clips.
  virtual void Claim(uint32_t /*linear*/, uint32_t /*count*/) {}
  virtual void Write(uint32_t linear, const uint8_t* bytes, uint32_t count) = 0;

 protected:
  ~ArenaMemory() = default;
};

// A plain array of 1 MiB; addresses wrap at its end as the 8086's do.
class ArrayArenaMemory final : public ArenaMemory {
 public:
  static constexpr uint32_t Size = 0x100000;
  explicit ArrayArenaMemory(uint8_t* memory) : Memory(memory) {}
  void Write(uint32_t linear, const uint8_t* bytes, uint32_t count) override;

 private:
  uint8_t* Memory;
};

enum class ArenaRole : uint8_t {
  Free,                 // owner 0
  Foreign,              // data of some earlier program
  ShellPsp,             // a command interpreter's own block
  ShellEnvironment,     // the block its PSP:2Ch names, or the one after it (PSP:2Ch 0)
  ResidentPsp,          // a resident program's own block
  ResidentEnvironment,  // the environment it kept
  ResidentData,         // a block it allocated right after its own
  OtherPsp,             // a program between the shell and ZEMBRIX
  OtherEnvironment,
  ProgramEnvironment,  // ZEMBRIX's copy
  ProgramPsp,          // ZEMBRIX's own block: at least 64 KiB
  DosLink,             // DOS's block from A000h on to upper memory
};

struct ArenaBlock {
  uint16_t Segment;  // the header lies at Segment - 1
  uint16_t Paragraphs;
  uint16_t Owner;
  uint8_t Signature;  // 'M' or 'Z'
  ArenaRole Role;
};

struct ArenaPsp {
  uint16_t Segment;
  uint16_t Parent;       // PSP:16h
  uint16_t Environment;  // PSP:2Ch as written
  bool Shell;
  bool HooksInt2e;
};

struct GeneratedArena {
  uint16_t FirstMcb = 0;
  // The running program's PSP (the last PSP in the chain). The generator
  // writes only its parent (16h) and environment (2Ch) words; the caller
  // loads the program there.
  uint16_t ProgramPsp = 0;
  uint16_t Int2eSegment = 0;  // written into the vector table, offset 0100h
  // The true master environment: its segment (0: no block is safe to write)
  // and its size in bytes, the header's paragraphs x 16 in 16 bits as DOS
  // programs compute it.
  uint16_t MasterSegment = 0;
  uint16_t MasterSize = 0;
  std::vector<ArenaBlock> Blocks;  // in arena order, first to 'Z'
  std::vector<ArenaPsp> Psps;      // in load order

  // One line per block and PSP, for a failure report.
  std::string Describe() const;
};

GeneratedArena GenerateArena(const uint8_t* data, size_t size, ArenaMemory& memory);
