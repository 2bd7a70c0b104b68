/*
 * Stands in for the PC and DOS beneath the program: one static Machine holds the memory, the
 * fence, the counters and the captured output. The program's reads and writes pass Check before
 * they touch memory, singly or as a Run, and a breach aborts the process. Poke and Peek skip the
 * checks and the read counter, so a target can lay out and inspect memory at will. A target resets
 * the machine first, fills memory, and only then sets a fence or forbids writes, since the reset
 * lifts both.
 */
#include "fuzz_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hal/console_services.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"

namespace {

// Pages are 4 KiB, so 1 MiB makes 100000h >> 12 = 256 of them.
constexpr uint32_t PageBits = 12;
constexpr uint32_t PageCount = FuzzPlatform::MemorySize >> PageBits;

struct Machine {
  std::vector<uint8_t> Memory = std::vector<uint8_t>(FuzzPlatform::MemorySize, 0xFF);
  // Pages written since the last reset: only these go back to FFh.
  std::vector<uint8_t> Dirty = std::vector<uint8_t>(PageCount);
  // Holds a page once at most: the Dirty flag is tested before each push.
  std::vector<uint32_t> DirtyPages;
  bool Fenced = false;
  bool ReadsFenced = false;
  uint16_t FenceSegment = 0;
  // Wider than an offset, so that a full 64 KiB segment (10000h) can be fenced. A size of 0
  // refuses every offset.
  uint32_t FenceSize = 0;
  bool WritesForbidden = false;
  // A byte or a word counts as one read, a run as its number of bytes.
  uint32_t Reads = 0;
  uint32_t Interrupts = 0;
  uint16_t OwnPsp = 0;
  std::string Standard;
  std::string Console;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialization.
Machine& State() {
  static Machine machine;
  return machine;
}

[[noreturn]] void Fail(const char* what, uint16_t segment, uint16_t offset) {
  std::fprintf(stderr, "fuzz platform: %s at %04X:%04X\n", what, segment, offset);
  std::abort();
}

// The fence compares segment and offset, not the linear address: with a fence at 1000h, an access
// to 1001:0000 stops the run although 1000:0010 is the same byte. Forbidden writes stop even
// inside the fence.
void Check(uint16_t segment, uint16_t offset, bool write) {
  Machine& m = State();
  if (write && m.WritesForbidden) {
    Fail("write where none may happen", segment, offset);
  }
  if (m.Fenced && (write || m.ReadsFenced) &&
      (segment != m.FenceSegment || offset >= m.FenceSize)) {
    Fail(write ? "write outside the block" : "read outside the block", segment, offset);
  }
}

}  // namespace

namespace FuzzPlatform {

// ReadsFenced and the fence's range may stay as they are, because Check looks at them only while
// Fenced is set, and setting a fence renews them.
void ResetMachine() {
  Machine& m = State();
  for (uint32_t page : m.DirtyPages) {
    std::fill_n(m.Memory.begin() + (page << PageBits), 1u << PageBits, 0xFF);
    m.Dirty[page] = 0;
  }
  m.DirtyPages.clear();
  m.Fenced = false;
  m.WritesForbidden = false;
  m.Reads = 0;
  m.Interrupts = 0;
  m.OwnPsp = 0;
  m.Standard.clear();
  m.Console.clear();
}

void Poke(uint32_t linear, uint8_t value) {
  linear &= MemorySize - 1;
  Machine& m = State();
  m.Memory[linear] = value;
  uint32_t page = linear >> PageBits;
  if (m.Dirty[page] == 0) {
    m.Dirty[page] = 1;
    m.DirtyPages.push_back(page);
  }
}
void PokeBytes(uint32_t linear, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    Poke(linear + i, bytes[i]);
  }
}
uint8_t Peek(uint32_t linear) {
  return State().Memory[linear & (MemorySize - 1)];
}
std::string PeekBytes(uint32_t linear, uint32_t count) {
  const std::vector<uint8_t>& memory = State().Memory;
  linear &= MemorySize - 1;
  uint32_t first = std::min(count, MemorySize - linear);  // the rest wraps to 0
  std::string bytes(memory.begin() + linear, memory.begin() + linear + first);
  bytes.append(memory.begin(), memory.begin() + (count - first));
  return bytes;
}
// Wraps at 1 MiB as a 20-bit address bus does: FFFF:0010 gives FFFF0h + 10h = 100000h, which
// becomes 0.
uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & (MemorySize - 1);
}

void FenceTo(uint16_t segment, uint32_t size) {
  // Has to come first, since it clears ReadsFenced.
  FenceWritesTo(segment, size);
  State().ReadsFenced = true;
}
void FenceWritesTo(uint16_t segment, uint32_t size) {
  State().Fenced = true;
  State().ReadsFenced = false;
  State().FenceSegment = segment;
  State().FenceSize = size;
}
void RemoveFence() {
  State().Fenced = false;
}
void ForbidWrites(bool forbidden) {
  State().WritesForbidden = forbidden;
}

uint8_t* Run(uint16_t segment, uint16_t offset, uint32_t count, bool write) {
  uint32_t linear = Linear(segment, offset);
  // Refusing a count of 0 also keeps offset + count - 1 below from naming the byte before the run.
  if (count == 0 || offset + count > 0x10000 || linear + count > MemorySize) {
    return nullptr;
  }
  // The fence is one range of offsets: the run's ends stand for every byte.
  Check(segment, offset, write);
  Check(segment, static_cast<uint16_t>(offset + count - 1), write);
  Machine& m = State();
  if (write) {
    // The caller writes through the pointer without Poke, so the pages are marked here; otherwise
    // ResetMachine would leave those bytes for the next input. Four bytes at linear 0FFEh mark
    // pages 0 and 1.
    for (uint32_t page = linear >> PageBits; page <= (linear + count - 1) >> PageBits; ++page) {
      if (m.Dirty[page] == 0) {
        m.Dirty[page] = 1;
        m.DirtyPages.push_back(page);
      }
    }
  } else {
    m.Reads += count;
  }
  return m.Memory.data() + linear;
}

const uint8_t* Memory() {
  return State().Memory.data();
}

uint32_t ReadCount() {
  return State().Reads;
}
uint32_t InterruptCount() {
  return State().Interrupts;
}
void SetOwnPsp(uint16_t psp) {
  State().OwnPsp = psp;
}

std::string& StandardOutput() {
  return State().Standard;
}
std::string& ConsoleOutput() {
  return State().Console;
}

}  // namespace FuzzPlatform

namespace MachineAccess {

// Every call is counted, but only the PSP query gets an answer; after others the registers are as
// the caller set them.
void CallInterrupt(uint8_t vector, RegisterSet& registers) {
  ++State().Interrupts;
  if (vector == PcFacts::DosInterrupt && registers.AH() == PcFacts::DosGetPsp) {
    registers.BX = State().OwnPsp;
  }
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  Check(segment, offset, false);
  ++State().Reads;
  return FuzzPlatform::Peek(FuzzPlatform::Linear(segment, offset));
}

// Both bytes are checked, as a word may straddle the end of the fence. At offset FFFFh the high
// byte comes from offset 0 of the same segment.
uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  Check(segment, offset, false);
  Check(segment, static_cast<uint16_t>(offset + 1), false);
  ++State().Reads;
  return static_cast<uint16_t>(
      FuzzPlatform::Peek(FuzzPlatform::Linear(segment, offset)) |
      FuzzPlatform::Peek(FuzzPlatform::Linear(segment, static_cast<uint16_t>(offset + 1))) << 8);
}

void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  Check(segment, offset, true);
  FuzzPlatform::Poke(FuzzPlatform::Linear(segment, offset), value);
}

uint8_t PortIn(uint16_t /*port*/) {
  return 0xFF;
}
void PortOut(uint16_t /*port*/, uint8_t /*value*/) {}
uint16_t ReadFlags() {
  return 0x0202;
}
void WriteFlags(uint16_t /*flags*/) {}
// Only the low five bits of the count matter, as on the 80186 and later: 33 shifts by 1, while 16
// to 31 push every bit out and give 0.
uint16_t ShiftLeftByCount(uint16_t value, uint8_t count) {
  return static_cast<uint16_t>((count & 0x1F) >= 16 ? 0 : value << (count & 0x1F));
}
void EnableInterrupts() {}
uint16_t ProgramSegment() {
  return State().OwnPsp;
}

}  // namespace MachineAccess

namespace ConsoleServices {

bool OpenOutput(OutputStream /*stream*/) {
  return true;
}
bool WriteOutput(OutputStream stream, const char* text, uint16_t count) {
  (stream == OutputStream::Standard ? State().Standard : State().Console).append(text, count);
  return true;
}
bool FlushOutput(OutputStream /*stream*/) {
  return true;
}
bool CloseOutput(OutputStream /*stream*/) {
  return true;
}
bool KeyWaiting() {
  return false;
}
// Answers at once, so waiting for a key can't hang a run.
uint8_t ReadKey() {
  return '\r';
}
uint8_t CursorRow() {
  return 1;
}
void MoveCursor(uint8_t /*column*/, uint8_t /*row*/) {}
void DeleteRow() {}
void SetTextColor(uint8_t /*color*/) {}
void SetTextBackground(uint8_t /*color*/) {}

}  // namespace ConsoleServices

namespace ProcessServices {

void ReportFatal(TextView line) {
  // The precision limits the print to the view's length, so the text needs no closing NUL.
  std::fprintf(stderr, "%.*s\n", line.Length, line.Data);
}

// Nothing under fuzzing may end the program.
void Exit(uint8_t code) {
  std::fprintf(stderr, "fuzz platform: program exit with %u\n", code);
  std::abort();
}

}  // namespace ProcessServices
