// The table of the real program's interrupts and who serves each.
#include "platform/host/com/com_services.h"

#include <cstdio>
#include <vector>

#include "hal/console_services.h"
#include "hal/pc_facts.h"

namespace {

using namespace PcFacts;
using Handler = ComServices::Handler;

constexpr uint8_t DosSetVector = 0x25;
constexpr uint8_t DosGetVector = 0x35;
constexpr uint8_t DosIoctl = 0x44;
constexpr uint8_t IoctlGetDeviceInfo = 0x00;
constexpr uint16_t StdInHandle = 0;
constexpr uint16_t StdOutHandle = 1;
constexpr uint16_t StdErrHandle = 2;
// Character device, the console's input and output: as DOS answers for 0 to 2.
constexpr uint16_t ConsoleDeviceInfo = 0x80D3;
// DOS error codes, handed back in AX with the carry flag set.
constexpr uint16_t InvalidHandle = 6;
constexpr uint16_t AccessDenied = 5;

struct ServiceRow {
  uint8_t Vector;
  uint8_t Function;  // AH
  Handler Serve;
};

// Each row pairs an interrupt and an AH value with the branch of Serve that answers it. A new
// Handler value also needs its case there: without one the switch would do nothing and the call
// would still count as served.
constexpr ServiceRow ServiceRows[] = {
    {VideoInterrupt, VideoGetMode, Handler::Machine},
    {VideoInterrupt, VideoAlternateSelect, Handler::Machine},
    {VideoInterrupt, VideoConvertibleDisplay, Handler::Machine},
    {VideoInterrupt, VideoDisplayCombination, Handler::Machine},
    {VideoInterrupt, Video3270Table, Handler::Machine},
    {VideoInterrupt, VideoSetCursor, Handler::Video},
    {VideoInterrupt, VideoGetCursor, Handler::Video},
    {VideoInterrupt, VideoScrollUp, Handler::Video},
    {VideoInterrupt, VideoWriteCharAttr, Handler::Video},
    {VideoInterrupt, VideoTeletype, Handler::Video},
    {SystemInterrupt, SystemConfiguration, Handler::Machine},
    {KeyboardInterrupt, KeyboardRead, Handler::Keyboard},
    {KeyboardInterrupt, KeyboardPeek, Handler::Keyboard},
    {DosInterrupt, DosGetVersion, Handler::Machine},
    {DosInterrupt, DosWriteHandle, Handler::Write},
    {DosInterrupt, DosExit, Handler::Exit},
    {DosInterrupt, DosSetVector, Handler::SetVector},
    {DosInterrupt, DosGetVector, Handler::GetVector},
    {DosInterrupt, DosIoctl, Handler::DeviceInfo},
    {DosInterrupt, DosCloseHandle, Handler::Close},
};

// The first matching row wins; nullptr makes Serve report the call as unserved.
const ServiceRow* FindService(uint8_t vector, uint8_t function) {
  for (const ServiceRow& row : ServiceRows) {
    if (row.Vector == vector && row.Function == function) {
      return &row;
    }
  }
  return nullptr;
}

// The interrupt table starts at linear address 0 with one far pointer per vector, so INT 21h has
// its pointer at 21h * 4 = 84h.
uint32_t VectorAt(uint8_t vector) {
  return static_cast<uint32_t>(vector) * sizeof(FarPointer);
}

}  // namespace

// INT 20h takes no function number, so AH is left out of its name.
std::string ComServices::Name(uint8_t vector, const RegisterSet& registers) {
  char text[32];
  if (vector == ProgramEndInterrupt) {
    std::snprintf(text, sizeof(text), "INT %02Xh", vector);
  } else {
    std::snprintf(text, sizeof(text), "INT %02Xh AH=%02Xh", vector, registers.AH());
  }
  return text;
}

ServiceEnd ComServices::Serve(uint8_t vector, RegisterSet& registers, uint16_t ds, bool& zero) {
  if (vector == ProgramEndInterrupt) {
    Crt.Settle();
    // INT 20h passes no exit code, so it counts as 0, whatever AL holds.
    Code = 0;
    return ServiceEnd::Exit;
  }
  const ServiceRow* row = FindService(vector, registers.AH());
  if (row == nullptr) {
    return ServiceEnd::Unserved;
  }
  switch (row->Serve) {
    case Handler::Machine:
      registers = Pc.Interrupt(vector, registers);
      break;
    case Handler::Video:
      Crt.Video(registers);
      break;
    case Handler::Keyboard: {
      // The BIOS tells of no key by a set zero flag, the reverse of `waiting`, so the flag is
      // turned round on the way in and again on the way out. If `waiting` stays as it was, so does
      // the flag.
      bool waiting = !zero;
      Crt.Keyboard(registers, waiting);
      zero = !waiting;
      break;
    }
    case Handler::Write:
      WriteHandle(registers, ds);
      break;
    case Handler::Exit:
      Crt.Settle();
      Code = registers.AL();
      return ServiceEnd::Exit;
    case Handler::SetVector: {
      // AL is the vector to set and DS:DX its new handler.
      FarPointer pointer{registers.DX, ds};
      Memory.Write(VectorAt(registers.AL()), reinterpret_cast<const uint8_t*>(&pointer),
                   sizeof(pointer));
      // The emulator and the simulated machine each hold the table, so the pointer is stored in
      // both; otherwise the machine would go on seeing the old one.
      for (uint32_t i = 0; i < sizeof(pointer); ++i) {
        Pc.Poke(VectorAt(registers.AL()) + i, reinterpret_cast<const uint8_t*>(&pointer)[i]);
      }
      break;
    }
    case Handler::GetVector: {
      FarPointer pointer{};
      Memory.Read(VectorAt(registers.AL()), reinterpret_cast<uint8_t*>(&pointer), sizeof(pointer));
      registers.BX = pointer.Offset;
      registers.ES = pointer.Segment;
      break;
    }
    case Handler::DeviceInfo:
      // False means a subfunction that is not simulated. A bad handle is still a served call,
      // which fails with carry set.
      if (!DeviceInfo(registers)) {
        return ServiceEnd::Unserved;
      }
      break;
    case Handler::Close:
      // Nothing is closed: every handle gets success, and later writes to handles 1 and 2 still
      // work.
      registers.Carry = 0;
      break;
  }
  return ServiceEnd::Served;
}

// BX is the handle, CX the count and DS:DX the text. The answer is all or nothing: AX is the full
// count with carry clear, or an error code with carry set.
void ComServices::WriteHandle(RegisterSet& registers, uint16_t ds) {
  Crt.Settle();
  if (registers.BX != StdOutHandle && registers.BX != StdErrHandle) {
    registers.Carry = 1;
    registers.AX = InvalidHandle;
    return;
  }
  std::vector<uint8_t> bytes(registers.CX);
  // DS:DX within the segment, as the processor addresses it.
  for (uint16_t i = 0; i < registers.CX; ++i) {
    // The cast wraps the offset at 64 KiB: with DX=FFFFh the second byte comes from offset 0 of
    // the same segment. A single read of the whole count would run on past the segment's end.
    Memory.Read(SimulatedPc::Linear(ds, static_cast<uint16_t>(registers.DX + i)), &bytes[i], 1);
  }
  OutputStream stream = registers.BX == StdOutHandle ? OutputStream::Standard : OutputStream::Crt;
  // A count of 0 succeeds without a call to the console, and AX is then 0.
  bool written = bytes.empty() ||
                 ConsoleServices::WriteOutput(stream, reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<uint16_t>(bytes.size()));
  registers.Carry = written ? 0 : 1;
  registers.AX = written ? registers.CX : AccessDenied;
}

// False only for a subfunction other than 0; a handle above 2 is answered with carry set and error
// 6.
bool ComServices::DeviceInfo(RegisterSet& registers) {
  if (registers.AL() != IoctlGetDeviceInfo) {
    return false;
  }
  if (registers.BX != StdInHandle && registers.BX != StdOutHandle && registers.BX != StdErrHandle) {
    registers.Carry = 1;
    registers.AX = InvalidHandle;
    return true;
  }
  registers.DX = ConsoleDeviceInfo;
  registers.Carry = 0;
  return true;
}
