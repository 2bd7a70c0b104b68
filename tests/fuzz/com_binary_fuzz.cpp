// The real ZEMBRIX.COM on the CPU emulator against the built-in core, on
// random command tails and random consistent arenas. Both run in this process
// on the same simulated machine, built twice from the same input: the core
// first (its exit jumps back here), then the binary with every guard on. They
// must give the same exit code, standard output, screen text (with its
// colours and cursor moves) and memory afterwards, outside the program's own
// block. The core reads its arguments from the PSP through DOS's own tail
// splitter, as the binary does.
//
// The core starts every run from its load state, as a program loaded afresh
// does: its writable data lie in sections of their own (core_state_sections.sh
// renames them), copied at start-up and put back before each run.
//
// Input: a machine byte, the tail's length byte as the PSP holds it, a count
// of tail bytes (up to 127; the rest of the tail area is CR), those bytes
// (any value: CR, NUL and tabs included), then the arena generator's bytes.
// The binary's code blocks feed libFuzzer as extra counters, beside the
// core's own coverage.
#include <malloc.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "hal/console_services.h"
#include "hal/process_services.h"
#include "hal/program.h"
#include "platform/dos/command_tail.h"
#include "platform/host/com/com_program.h"
#include "platform/host/com/com_runner.h"
#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/machine_builder.h"
#include "support/arena_generator.h"
#include "support/simulated_arena_memory.h"

// The core's writable data, where the linker put the renamed sections.
extern "C" char __start_zembrix_core_data[], __stop_zembrix_core_data[];
extern "C" char __start_zembrix_core_bss[], __stop_zembrix_core_bss[];

namespace {

constexpr uint8_t TailCapacity = 127;
constexpr uint8_t Escape = 27;
constexpr char Marker = '\x01';  // starts a cursor call in the screen record

__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t BinaryBlocks[0x10000];

void CountBlock(uint16_t offset, void* /*context*/) {
  ++BinaryBlocks[offset];
}

// What a run leaves: the same record from either side.
struct Result {
  uint8_t ExitCode = 0;
  std::string Standard;
  std::string Screen;  // each character with its colour byte; cursor calls marked
  std::string Memory;  // all but the program's block
};

Result Current;
uint8_t Color = 7;
uint8_t Background = 0;
size_t KeysRead = 0;
uint32_t OwnStart = 0;
uint32_t OwnEnd = 0;
std::jmp_buf CoreEnd;
uint8_t CoreExitCode = 0;

struct CoreState {
  std::string Data;
  std::string Bss;
};

CoreState& LoadState() {
  static CoreState state;
  return state;
}

void TakeLoadState() {
  LoadState().Data.assign(__start_zembrix_core_data, __stop_zembrix_core_data);
  LoadState().Bss.assign(__start_zembrix_core_bss, __stop_zembrix_core_bss);
}

void PutBackLoadState() {
  std::copy(LoadState().Data.begin(), LoadState().Data.end(), __start_zembrix_core_data);
  std::copy(LoadState().Bss.begin(), LoadState().Bss.end(), __start_zembrix_core_bss);
}

// Into a buffer kept from run to run: a megabyte a run is worth not asking for.
void MemoryOutsideProgram(std::string& memory) {
  memory.resize(SimulatedPc::MemorySize);
  CurrentPc().ReadBytes(0, reinterpret_cast<uint8_t*>(memory.data()), SimulatedPc::MemorySize);
  memory.erase(OwnStart, OwnEnd - OwnStart);
}

MachinePlan Machine(uint8_t choice) {
  constexpr AdapterPlan Adapters[][2] = {
      {{AdapterKind::Vga, MonitorKind::Color}, {AdapterKind::Mda, MonitorKind::Mono}},
      {{AdapterKind::Ega, MonitorKind::Mono}, {AdapterKind::Cga, MonitorKind::Color}},
      {{AdapterKind::Cga, MonitorKind::Color}, {AdapterKind::Hercules, MonitorKind::Mono}},
      {{AdapterKind::Mcga, MonitorKind::Color}, {AdapterKind::Mcga, MonitorKind::Color}},
  };
  const auto& pair = Adapters[choice % std::size(Adapters)];
  MachinePlan plan;
  plan.Cpu = CpuKind::I80386;
  plan.ModelByte = (choice & 0x10) != 0 ? 0xFC : 0xF8;
  if ((choice & 0x20) != 0) {
    plan.ConfigModel = plan.ModelByte;
    plan.ConfigSubmodel = choice & 0x0F;
  }
  plan.KeyboardFlags = (choice & 0x40) != 0 ? 0x10 : 0x00;
  plan.DosMajor = (choice & 0x80) != 0 ? 3 : 5;
  plan.DosMinor = (choice & 0x80) != 0 ? 30 : 0;
  plan.Adapters.push_back(pair[0]);
  if ((choice & 0x08) != 0 && pair[1].Kind != pair[0].Kind) {
    plan.Adapters.push_back(pair[1]);
  }
  return plan;
}

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes.substr(0, 600)) {
    char hex[8];
    std::snprintf(hex, sizeof(hex), c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
    shown += hex;
  }
  return shown;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    ++at;
  }
  return "at byte " + std::to_string(at) + "\n  core:   " + Printable(a.substr(at, 80)) +
         "\n  binary: " + Printable(b.substr(at, 80));
}

ComImage& Binary() {
  static ComImage image;
  return image;
}

// One emulator for many runs, keeping the code it translated; a fresh one now
// and then. Unicorn 2.0.1 keeps the code of every place the program was
// loaded at until its code buffer of a gigabyte is full, and a flush of its
// translations leaves that memory in use: a new emulator gives it back.
constexpr uint32_t RunsPerEmulator = 2000;

ComRunner& Runner() {
  static std::unique_ptr<ComRunner> runner;
  static uint32_t runs = 0;
  if (runs++ % RunsPerEmulator == 0) {
    runner = std::make_unique<ComRunner>(RunCount::Blocks);
    runner->TraceBlocks(CountBlock, nullptr);
  }
  return *runner;
}

struct Setup {
  GeneratedArena Arena;
  LoadedProgram Program;
};

// This input's machine, installed, with its arena and the program loaded.
Setup Prepare(uint8_t choice, const CommandTail& tail, const uint8_t* arenaBytes, size_t size) {
  std::string error;
  InstallPc(BuildMachine(Machine(choice), error));
  SimulatedArenaMemory memory(CurrentPc());
  Setup setup;
  setup.Arena = GenerateArena(arenaBytes, size, memory);
  CurrentPc().SetProgramSegment(setup.Arena.ProgramPsp);
  if (!LoadComProgram(CurrentPc(), Binary(), tail, setup.Program, error)) {
    FuzzFailure("the arena gives the program room", error + "\n" + setup.Arena.Describe());
  }
  OwnStart = static_cast<uint32_t>(setup.Program.Segment) << 4;
  OwnEnd = std::min<uint32_t>(static_cast<uint32_t>(setup.Program.MemoryTop) << 4,
                              SimulatedPc::MemorySize);
  Current.Standard.clear();
  Current.Screen.clear();
  Color = 7;
  Background = 0;
  KeysRead = 0;
  return setup;
}

void Keep(Result& result, uint8_t exitCode) {
  result.ExitCode = exitCode;
  result.Standard = Current.Standard;
  result.Screen = Current.Screen;
  MemoryOutsideProgram(result.Memory);
}

}  // namespace

namespace ConsoleServices {

bool OpenOutput(OutputStream /*stream*/) {
  return true;
}
bool WriteOutput(OutputStream stream, const char* text, uint16_t count) {
  if (stream == OutputStream::Standard) {
    Current.Standard.append(text, count);
    return true;
  }
  for (uint16_t i = 0; i < count; ++i) {
    Current.Screen += text[i];
    Current.Screen += static_cast<char>(Color | Background << 4);
  }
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
// An answer the monitor question refuses, one it takes, Esc, the other answer.
uint8_t ReadKey() {
  constexpr uint8_t Keys[] = {'x', 'm', Escape, 's'};
  return Keys[KeysRead++ % sizeof(Keys)];
}
uint8_t CursorRow() {
  return 1;
}
void MoveCursor(uint8_t column, uint8_t row) {
  Current.Screen +=
      std::string(1, Marker) + "M" + std::to_string(column) + "," + std::to_string(row);
}
void DeleteRow() {
  Current.Screen += std::string(1, Marker) + "D";
}
void SetTextColor(uint8_t color) {
  Color = color;
}
void SetTextBackground(uint8_t color) {
  Background = color;
}

}  // namespace ConsoleServices

namespace ProcessServices {

void ReportFatal(TextView line) {
  Current.Screen.append(line.Data, line.Length);
}
// The core's end: back into the run that started it.
void Exit(uint8_t code) {
  CoreExitCode = code;
  std::longjmp(CoreEnd, 1);
}

}  // namespace ProcessServices

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Each run builds two machines of a megabyte: kept in the heap, they are not
  // handed back to the system and faulted in again every time.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  const char* path = std::getenv("ZEMBRIX_COM");
  std::string error;
  Binary() = ReadComFile(path != nullptr ? path : "", error);
  if (!error.empty() || !Runner().Error().empty()) {
    std::fprintf(stderr, "com_binary_fuzz: ZEMBRIX_COM names the program to run: %s%s\n",
                 error.c_str(), Runner().Error().c_str());
    std::exit(1);
  }
  TakeLoadState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  uint8_t choice = input.Byte();
  CommandTail tail;
  tail.Length = input.Byte();
  uint8_t given = input.Byte() % (TailCapacity + 1);
  tail.Bytes.fill('\r');
  for (uint8_t i = 0; i < given; ++i) {
    tail.Bytes[i] = input.Byte();
  }
  size_t used = size < 3u + given ? size : 3u + given;

  static Result core;
  Setup setup = Prepare(choice, tail, data + used, size - used);
  PutBackLoadState();
  if (setjmp(CoreEnd) == 0) {
    SplitCommandTail();
    RunZembrix();
  }
  Keep(core, CoreExitCode);

  static Result binary;
  setup = Prepare(choice, tail, data + used, size - used);
  ComOutcome outcome =
      Runner().Run(CurrentPc(), setup.Program, {setup.Arena.MasterSegment, setup.Arena.MasterSize});
  Keep(binary, outcome.ExitCode);

  std::string what = "tail [" +
                     Printable(std::string(tail.Bytes.begin(), tail.Bytes.begin() + given)) +
                     "] length byte " + std::to_string(tail.Length) + ", machine " +
                     std::to_string(choice) + "\n" + setup.Arena.Describe();
  if (!outcome.Exited) {
    FuzzFailure("the binary ends without a guard stopping it", outcome.Fault + "\n" + what);
  }
  if (core.ExitCode != binary.ExitCode) {
    FuzzFailure("the same exit code", std::to_string(core.ExitCode) + " from the core, " +
                                          std::to_string(binary.ExitCode) + " from the binary\n" +
                                          what);
  }
  if (core.Standard != binary.Standard) {
    FuzzFailure("the same standard output",
                FirstDifference(core.Standard, binary.Standard) + "\n" + what);
  }
  if (core.Screen != binary.Screen) {
    FuzzFailure("the same screen", FirstDifference(core.Screen, binary.Screen) + "\n" + what);
  }
  if (core.Memory != binary.Memory) {
    size_t at = 0;
    while (core.Memory[at] == binary.Memory[at]) {
      ++at;
    }
    uint32_t linear = static_cast<uint32_t>(at < OwnStart ? at : at + (OwnEnd - OwnStart));
    char where[16];
    std::snprintf(where, sizeof(where), "%05X", linear);
    FuzzFailure("the same memory afterwards",
                std::string("first at linear ") + where + "\n" + what);
  }
  return 0;
}
