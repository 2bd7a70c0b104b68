// The software interrupts of the real program, each served by the simulated
// machine's BIOS and DOS, by the console layer, or by the small DOS layer
// here (write, exit, vectors, device information). A table lists what is
// served; anything else is a service the simulation does not have.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hal/register_set.h"
#include "platform/host/com/bios_console.h"
#include "platform/host/sim/simulated_pc.h"

// The program's memory as the emulator holds it.
struct EmulatedMemory {
  std::function<void(uint32_t linear, uint8_t* to, uint32_t count)> Read;
  std::function<void(uint32_t linear, const uint8_t* from, uint32_t count)> Write;
};

enum class ServiceEnd : uint8_t { Served, Exit, Unserved };

class ComServices {
 public:
  ComServices(SimulatedPc& pc, EmulatedMemory memory)
      : Pc(pc), Memory(std::move(memory)), Crt(pc) {}

  // Answers in `registers` (DS is the data segment of the call; `zero` the
  // zero flag, in and out).
  ServiceEnd Serve(uint8_t vector, RegisterSet& registers, uint16_t ds, bool& zero);
  uint8_t ExitCode() const { return Code; }
  // "INT 10h AH=4Fh", for the line that stops the run.
  static std::string Name(uint8_t vector, const RegisterSet& registers);
  BiosConsole& Console() { return Crt; }

  enum class Handler : uint8_t {
    Machine,
    Video,
    Keyboard,
    Write,
    Exit,
    SetVector,
    GetVector,
    DeviceInfo,
    Close,
  };

 private:
  void WriteHandle(RegisterSet& registers, uint16_t ds);
  bool DeviceInfo(RegisterSet& registers);

  SimulatedPc& Pc;
  EmulatedMemory Memory;
  BiosConsole Crt;
  uint8_t Code = 0;
};
