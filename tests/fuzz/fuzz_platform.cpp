#include "fuzz_platform.h"

#include <cstdio>
#include <cstdlib>

#include "hal/console_services.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "hal/process_services.h"

namespace {

struct Machine {
  std::vector<uint8_t> Memory = std::vector<uint8_t>(FuzzPlatform::MemorySize, 0xFF);
  std::vector<uint32_t> Touched;  // only these go back to FFh between runs
  bool Fenced = false;
  uint16_t FenceSegment = 0;
  uint32_t FenceSize = 0;
  bool WritesForbidden = false;
  uint32_t Reads = 0;
  uint32_t Interrupts = 0;
  uint16_t OwnPsp = 0;
  std::vector<std::string> Arguments;
  std::string Standard;
  std::string Console;
};

Machine& State() {
  static Machine machine;
  return machine;
}

[[noreturn]] void Fail(const char* what, uint16_t segment, uint16_t offset) {
  std::fprintf(stderr, "fuzz platform: %s at %04X:%04X\n", what, segment, offset);
  std::abort();
}

void Check(uint16_t segment, uint16_t offset, bool write) {
  Machine& m = State();
  if (write && m.WritesForbidden) {
    Fail("write where none may happen", segment, offset);
  }
  if (m.Fenced && (segment != m.FenceSegment || offset >= m.FenceSize)) {
    Fail(write ? "write outside the block" : "read outside the block", segment, offset);
  }
}

}  // namespace

namespace FuzzPlatform {

void ResetMachine() {
  Machine& m = State();
  for (uint32_t linear : m.Touched) {
    m.Memory[linear] = 0xFF;
  }
  m.Touched.clear();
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
  State().Memory[linear] = value;
  State().Touched.push_back(linear);
}
uint8_t Peek(uint32_t linear) {
  return State().Memory[linear & (MemorySize - 1)];
}
uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & (MemorySize - 1);
}

void FenceTo(uint16_t segment, uint32_t size) {
  State().Fenced = true;
  State().FenceSegment = segment;
  State().FenceSize = size;
}
void RemoveFence() {
  State().Fenced = false;
}
void ForbidWrites(bool forbidden) {
  State().WritesForbidden = forbidden;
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

void SetArguments(std::vector<std::string> arguments) {
  State().Arguments = std::move(arguments);
}
std::string& StandardOutput() {
  return State().Standard;
}
std::string& ConsoleOutput() {
  return State().Console;
}

}  // namespace FuzzPlatform

namespace MachineAccess {

RegisterSet CallInterrupt(uint8_t vector, const RegisterSet& in) {
  ++State().Interrupts;
  RegisterSet out = in;
  if (vector == PcFacts::DosInterrupt && in.AH() == PcFacts::DosGetPsp) {
    out.BX = State().OwnPsp;
  }
  return out;
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  Check(segment, offset, false);
  ++State().Reads;
  return FuzzPlatform::Peek(FuzzPlatform::Linear(segment, offset));
}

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

uint8_t ArgumentCount() {
  return static_cast<uint8_t>(State().Arguments.size());
}

void Argument(uint8_t index, LongText& text) {
  text.Clear();
  if (index != 0 && index <= State().Arguments.size()) {
    const std::string& argument = State().Arguments[index - 1];
    text.Assign(TextView(argument.data(), static_cast<uint16_t>(argument.size())));
  }
}

void ReportFatal(TextView line) {
  std::fprintf(stderr, "%.*s\n", line.Length, line.Data);
}

// Nothing under fuzzing may end the program.
void Exit(uint8_t code) {
  std::fprintf(stderr, "fuzz platform: program exit with %u\n", code);
  std::abort();
}

}  // namespace ProcessServices
