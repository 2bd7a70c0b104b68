// The real ZEMBRIX.COM on the CPU emulator against the built-in core, on
// random command tails and random consistent arenas. Both run on the same
// simulated machine from the same memory: the core in a child process (it
// ends through its exit), the binary here with every guard on. They must give
// the same exit code, standard output, screen text (with its colours and
// cursor moves) and memory afterwards, outside the program's own block.
//
// Input: a machine byte, the tail's length byte as the PSP holds it, a count
// of tail bytes (up to 127; the rest of the tail area is CR), those bytes
// (any value: CR, NUL and tabs included), then the arena generator's bytes.
// The binary's code blocks feed libFuzzer as extra counters.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "hal/console_services.h"
#include "hal/process_services.h"
#include "hal/program.h"
#include "platform/host/com/com_program.h"
#include "platform/host/com/com_runner.h"
#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/machine_builder.h"
#include "support/arena_generator.h"
#include "support/simulated_arena_memory.h"
#include "tail_words.h"

namespace {

constexpr uint8_t TailCapacity = 127;
constexpr uint8_t Escape = 27;
constexpr char Marker = '\x01';  // starts a cursor call in the screen record
constexpr unsigned CoreSeconds = 20;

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
std::vector<std::string> Arguments;
uint8_t Color = 7;
uint8_t Background = 0;
size_t KeysRead = 0;
uint32_t OwnStart = 0;
uint32_t OwnEnd = 0;
int ResultPipe = -1;

// Into a buffer kept from run to run: a megabyte a run is worth not asking for.
void MemoryOutsideProgram(std::string& memory) {
  memory.resize(SimulatedPc::MemorySize);
  CurrentPc().ReadBytes(0, reinterpret_cast<uint8_t*>(memory.data()), SimulatedPc::MemorySize);
  memory.erase(OwnStart, OwnEnd - OwnStart);
}

void Send(const std::string& bytes) {
  uint32_t size = static_cast<uint32_t>(bytes.size());
  if (write(ResultPipe, &size, sizeof(size)) != sizeof(size) ||
      write(ResultPipe, bytes.data(), size) != static_cast<ssize_t>(size)) {
    _exit(2);
  }
}

bool Receive(int pipe, std::string& bytes) {
  uint32_t size = 0;
  if (read(pipe, &size, sizeof(size)) != sizeof(size)) {
    return false;
  }
  bytes.resize(size);
  for (size_t done = 0; done < size;) {
    ssize_t got = read(pipe, bytes.data() + done, size - done);
    if (got <= 0) {
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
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

// A fresh emulator now and then: dropping translated code leaves a little
// behind in it each time.
constexpr uint32_t RunsPerEmulator = 2000;

ComRunner& Runner() {
  static std::unique_ptr<ComRunner> runner;
  static uint32_t runs = 0;
  if (runs++ % RunsPerEmulator == 0) {
    runner = std::make_unique<ComRunner>();
    runner->TraceBlocks(CountBlock, nullptr);
  }
  return *runner;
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

uint8_t ArgumentCount() {
  return static_cast<uint8_t>(Arguments.size());
}
void Argument(uint8_t index, LongText& text) {
  text.Clear();
  if (index != 0 && index <= Arguments.size()) {
    const std::string& argument = Arguments[index - 1];
    text.Assign(TextView(argument.data(), static_cast<uint16_t>(argument.size())));
  }
}
void ReportFatal(TextView line) {
  Current.Screen.append(line.Data, line.Length);
}
// Only the child runs the core: its result goes to the parent.
void Exit(uint8_t code) {
  Send(std::string(1, static_cast<char>(code)));
  Send(Current.Standard);
  Send(Current.Screen);
  MemoryOutsideProgram(Current.Memory);
  Send(Current.Memory);
  _exit(0);
}

}  // namespace ProcessServices

// The emulator keeps the code it translated from run to run, which the leak
// check would take for a leak after every input (and spend most of the time on).
extern "C" int __lsan_is_turned_off() {
  return 1;
}

// A small quarantine keeps the process small, and so its fork for each input quick.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* path = std::getenv("ZEMBRIX_COM");
  std::string error;
  Binary() = ReadComFile(path != nullptr ? path : "", error);
  if (!error.empty() || !Runner().Error().empty()) {
    std::fprintf(stderr, "com_binary_fuzz: ZEMBRIX_COM names the program to run: %s%s\n",
                 error.c_str(), Runner().Error().c_str());
    std::exit(1);
  }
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

  std::string error;
  InstallPc(BuildMachine(Machine(choice), error));
  SimulatedArenaMemory memory(CurrentPc());
  GeneratedArena arena = GenerateArena(data + used, size - used, memory);
  CurrentPc().SetProgramSegment(arena.ProgramPsp);
  LoadedProgram program;
  if (!LoadComProgram(CurrentPc(), Binary(), tail, program, error)) {
    FuzzFailure("the arena gives the program room", error + "\n" + arena.Describe());
  }
  OwnStart = static_cast<uint32_t>(program.Segment) << 4;
  OwnEnd =
      std::min<uint32_t>(static_cast<uint32_t>(program.MemoryTop) << 4, SimulatedPc::MemorySize);
  Arguments = TailWords(tail.Bytes.data(), tail.Length > TailCapacity ? TailCapacity : tail.Length);
  Current.Standard.clear();
  Current.Screen.clear();
  Color = 7;
  Background = 0;
  KeysRead = 0;

  int pipes[2];
  if (pipe(pipes) != 0) {
    std::abort();
  }
  pid_t child = fork();
  if (child == 0) {
    alarm(CoreSeconds);  // a core that never ends must not outlive the target
    close(pipes[0]);
    ResultPipe = pipes[1];
    RunZembrix();
  }
  close(pipes[1]);

  ComOutcome outcome = Runner().Run(CurrentPc(), program, {arena.MasterSegment, arena.MasterSize});
  static Result binary;
  binary.ExitCode = outcome.ExitCode;
  binary.Standard = Current.Standard;
  binary.Screen = Current.Screen;
  MemoryOutsideProgram(binary.Memory);

  static Result core;
  std::string code;
  bool received = Receive(pipes[0], code) && Receive(pipes[0], core.Standard) &&
                  Receive(pipes[0], core.Screen) && Receive(pipes[0], core.Memory);
  close(pipes[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::string what = "tail [" +
                     Printable(std::string(tail.Bytes.begin(), tail.Bytes.begin() + given)) +
                     "] length byte " + std::to_string(tail.Length) + ", machine " +
                     std::to_string(choice) + "\n" + arena.Describe();
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    FuzzFailure("the built-in core ends through its exit", what);
  }
  core.ExitCode = static_cast<uint8_t>(code[0]);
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
