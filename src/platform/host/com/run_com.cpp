// --com=FILE: a build of ZEMBRIX.COM run on the simulated machine.
#include "platform/host/com/run_com.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "hal/process_services.h"
#include "platform/host/com/com_program.h"
#ifdef ZEMBRIX_UNICORN
#include "platform/host/com/com_runner.h"
#endif

namespace {

constexpr int UsageFault = 2;

// Not through the process's exit: the run failed, so no variables are shown
// or written out for it (ZEMBRIX_ENV_OUT stays empty).
[[noreturn]] void Fail(int code, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "zembrix: %s\n", message.c_str());
  std::exit(code);
}

}  // namespace

void RunComOn(std::unique_ptr<SimulatedPc> pc, const std::string& path, const CommandTail& tail) {
  InstallPc(std::move(pc));
  std::string error;
  ComImage image = ReadComFile(path, error);
  if (!error.empty()) {
    Fail(UsageFault, error);
  }
  LoadedProgram program;
  if (!LoadComProgram(CurrentPc(), image, tail, program, error)) {
    Fail(UsageFault, error);
  }
#ifdef ZEMBRIX_UNICORN
  ComRunner runner;
  if (!runner.Error().empty()) {
    Fail(ComStopped, runner.Error());
  }
  const char* memory = std::getenv("ZEMBRIX_COM_MEMORY");
  runner.KeepSegment(memory != nullptr && *memory);
  ComOutcome outcome = runner.Run(CurrentPc(), program, MasterShellBlock(CurrentPc()));
  // For the benchmark: a figure that does not depend on the machine's load.
  if (const char* count = std::getenv("ZEMBRIX_COM_INSTRUCTIONS"); count != nullptr && *count) {
    std::ofstream(count) << outcome.Instructions << '\n';
  }
  if (const char* stack = std::getenv("ZEMBRIX_COM_STACK"); stack != nullptr && *stack) {
    std::ofstream(stack) << outcome.StackBytes << '\n';
  }
  // For the build's tests: the program's segment as the run left it.
  if (!outcome.Segment.empty()) {
    std::ofstream(memory, std::ios::binary)
        .write(reinterpret_cast<const char*>(outcome.Segment.data()),
               static_cast<std::streamsize>(outcome.Segment.size()));
  }
  if (!outcome.Exited) {
    Fail(ComStopped, path + " stopped: " + outcome.Fault);
  }
  std::fflush(stdout);
  // Through the process's exit, so that --show-env and ZEMBRIX_ENV_OUT are written.
  ProcessServices::Exit(static_cast<uint8_t>(outcome.ExitCode));
#else
  Fail(UsageFault, "--com needs a build with the Unicorn CPU emulator (libunicorn-dev)");
#endif
}
