// The probes' software interrupts, all through one record in static storage.
#include "probe/probe_call.h"

#include "hal/machine_access.h"

namespace {

// Static, not on the stack: the DOS program addresses it directly. All zero
// until the first call sets it up, so that it takes no room in the file.
constinit RegisterSet Registers = {.Carry = 0};

}  // namespace

const RegisterSet& ProbeCall(uint8_t vector, uint16_t ax, uint16_t bx) {
  // Every field the call reads; Flags only comes back.
  Registers.AX = ax;
  Registers.BX = bx;
  Registers.CX = 0;
  Registers.DX = 0;
  Registers.DI = 0;
  Registers.ES = 0;
  Registers.Carry = 1;
  MachineAccess::CallInterrupt(vector, Registers);
  return Registers;
}
