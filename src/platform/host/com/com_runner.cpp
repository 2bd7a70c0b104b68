// The run of a loaded .COM program under Unicorn, with its guards.
#include "platform/host/com/com_runner.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hal/pc_facts.h"
#include "platform/host/com/com_services.h"
#include "platform/host/com/write_guard.h"

namespace {

using namespace PcFacts;

// The megabyte and, with A20 on, the 64 KiB less 16 bytes that FFFF:xxxx reaches.
constexpr uint32_t EmulatedBytes = SimulatedPc::MemorySize + 0x10000;
constexpr uint8_t Absent = SimulatedPc::Absent;
constexpr uint16_t ImageOffset = 0x100;
// An end address past the mapped memory, so that the run ends by a stop, an error or HLT and not
// by reaching it.
constexpr uint64_t NeverReached = 0xFFFFFFFF;
constexpr uint32_t InitialFlags = 0x0202;  // IF on, as DOS starts a program
constexpr uint8_t PushfOpcode = 0x9C;
// Before PUSHF it makes PUSHFD, whose low word on the stack is the same flags word.
constexpr uint8_t OperandSizePrefix = 0x66;
constexpr uint8_t HltOpcode = 0xF4;

// Ports of adapters a machine may lack: reading one that is not there gives
// FFh, as the probe expects of an absent CRT controller or status port.
constexpr uint16_t PortsMaybeAbsent[] = {MonoCrtcIndex, MonoCrtcIndex + 1, ColorCrtcIndex,
                                         ColorCrtcIndex + 1, HerculesStatusPort};

// The mask keeps the text to four digits, which fit the buffer with their end mark.
std::string Hex4(uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof(text), "%04X", static_cast<unsigned>(value & 0xFFFF));
  return text;
}

}  // namespace

// One emulator, kept over many runs, with the state of the run in hand. The hooks get this
// object's address as their user pointer, so it must stay where it is while the emulator is open.
// The program runs on the emulator's own copy of memory; OnWrite passes the bytes that the guard
// calls shared on to the simulated PC.
struct ComRunner::Engine {
  uc_engine* Uc = nullptr;
  std::string Error;

  // One run's state.
  SimulatedPc* Pc = nullptr;
  WriteGuard Guard;
  std::unique_ptr<ComServices> Services;
  ComOutcome Outcome;
  // In the unit that Count names: instructions or translated blocks.
  uint64_t Budget = 0;
  uint16_t LowestStack = 0;
  bool OldFlagsShown = false;  // the profile's processor is older than the 80386
  // Set when the hook sees a PUSHF about to run; the word is on the stack only when the hook comes
  // for the next instruction.
  bool PushfDone = false;
  CpuKind Cpu = CpuKind::I80386;

  uint16_t Reg16(int reg) {
    uint16_t value = 0;
    uc_reg_read(Uc, reg, &value);
    return value;
  }
  uint32_t Reg32(int reg) {
    uint32_t value = 0;
    uc_reg_read(Uc, reg, &value);
    return value;
  }
  void SetReg16(int reg, uint16_t value) { uc_reg_write(Uc, reg, &value); }
  void SetReg32(int reg, uint32_t value) { uc_reg_write(Uc, reg, &value); }

  // The instruction that the code hook saw last: the emulator keeps IP up to
  // date only between translated blocks.
  uint32_t Current = 0;
  // The offset is the linear address less the segment's base: with CS 1234h, 12440h shows as
  // 1234:0100.
  std::string Here() {
    uint16_t cs = Reg16(UC_X86_REG_CS);
    return Hex4(cs) + ":" + Hex4(Current - (static_cast<uint32_t>(cs) << 4));
  }

  // The first reason stands: later ones, such as the error that the emulator returns after a
  // refused opcode, do not replace it, and an exit already taken gets no fault.
  void Stop(std::string why) {
    if (Outcome.Fault.empty() && !Outcome.Exited) {
      Outcome.Fault = std::move(why);
    }
    uc_emu_stop(Uc);
  }
  // The emulator stops at the end of the block: what the rest of it does is
  // no longer served or mirrored.
  bool Stopped() const { return !Outcome.Fault.empty(); }

  void Read(uint32_t linear, uint8_t* to, uint32_t count) { uc_mem_read(Uc, linear, to, count); }
  void Write(uint32_t linear, const uint8_t* from, uint32_t count) {
    uc_mem_write(Uc, linear, from, count);
  }

  // What the older processor shows of the flags word that PUSHF just stored.
  void ShowOldFlags() {
    // After the push SS:SP points at the stored word, so it can be changed before the next
    // instruction reads it.
    uint32_t at = (static_cast<uint32_t>(Reg16(UC_X86_REG_SS)) << 4) + Reg16(UC_X86_REG_SP);
    uint8_t word[2] = {};
    Read(at, word, sizeof(word));
    uint16_t shown = FlagsAsShown(Cpu, static_cast<uint16_t>(word[0] | (word[1] << 8)));
    word[0] = static_cast<uint8_t>(shown);
    word[1] = static_cast<uint8_t>(shown >> 8);
    Write(at, word, sizeof(word));
  }

  // Comes before the instruction runs. The order matters: the flags of a PUSHF just done are put
  // right first, before the budget can stop the run and before this instruction is looked at.
  static void OnCode(uc_engine* /*uc*/, uint64_t address, uint32_t /*size*/, void* user) {
    auto* self = static_cast<Engine*>(user);
    self->Current = static_cast<uint32_t>(address);
    if (self->PushfDone) {
      self->PushfDone = false;
      self->ShowOldFlags();
    }
    if (++self->Outcome.Instructions > self->Budget) {
      // The instruction over the limit does not run and is not counted: with a budget of 100 the
      // 101st stops the run, and the outcome says 100.
      --self->Outcome.Instructions;
      self->Stop("no end within " + std::to_string(self->Budget) + " instructions, at " +
                 self->Here());
      return;
    }
    if (self->OldFlagsShown) {
      uint8_t bytes[2] = {};
      self->Read(static_cast<uint32_t>(address), bytes, sizeof(bytes));
      self->PushfDone =
          bytes[0] == PushfOpcode || (bytes[0] == OperandSizePrefix && bytes[1] == PushfOpcode);
    }
  }

  static void OnWrite(uc_engine* /*uc*/, uc_mem_type /*type*/, uint64_t address, int size,
                      int64_t value, void* user) {
    auto* self = static_cast<Engine*>(user);
    if (self->Stopped()) {
      return;
    }
    // The stack depth is sampled here, at memory writes; a lower SP with no write while it lasts
    // goes unseen.
    self->LowestStack = std::min(self->LowestStack, self->Reg16(UC_X86_REG_SP));
    // Byte by byte, since a word can straddle the edge of an allowed range. Bytes before the
    // refused one may already have reached the simulated PC.
    for (int i = 0; i < size; ++i) {
      auto linear = static_cast<uint32_t>(address + i);
      if (!self->Guard.Allowed(linear)) {
        self->Stop("write outside the program's memory at " + WriteGuard::Name(linear) + ", from " +
                   self->Here());
        return;
      }
      if (self->Guard.Shared(linear)) {
        // The lowest byte goes to the lowest address: 1234h gives 34h, then 12h one further on.
        // The unsigned cast keeps the sign out of the shift.
        self->Pc->Write(linear, static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
      }
    }
  }

  BlockTrace Trace = nullptr;
  void* TraceContext = nullptr;
  bool KeepSegment = false;
  uint32_t ProgramStart = 0;
  static void OnBlock(uc_engine* /*uc*/, uint64_t address, uint32_t /*size*/, void* user) {
    auto* self = static_cast<Engine*>(user);
    // An offset in the program's segment, cut to 16 bits; the entry block gives 0100h.
    self->Trace(static_cast<uint16_t>(address - self->ProgramStart), self->TraceContext);
  }

  RunCount Count = RunCount::Instructions;
  // Takes the place of OnCode when blocks are counted: Outcome.Instructions then holds blocks, and
  // Current is the start of the block, so a fault names that and not the exact instruction.
  static void OnCountedBlock(uc_engine* /*uc*/, uint64_t address, uint32_t /*size*/, void* user) {
    auto* self = static_cast<Engine*>(user);
    self->Current = static_cast<uint32_t>(address);
    if (++self->Outcome.Instructions > self->Budget) {
      --self->Outcome.Instructions;
      self->Stop("no end within " + std::to_string(self->Budget) + " blocks, at " + self->Here());
      return;
    }
    // This mode has no trace hook of its own, so the trace is called from here.
    if (self->Trace != nullptr) {
      OnBlock(nullptr, address, 0, user);
    }
  }

  static bool OnInvalid(uc_engine* /*uc*/, void* user) {
    auto* self = static_cast<Engine*>(user);
    self->Stop("invalid opcode at " + self->Here());
    // False tells Unicorn that the opcode was not handled. uc_emu_start then returns an error, but
    // the reason given above stays.
    return false;
  }

  // A port that no device claims is still served when it belongs to an adapter that the probe
  // looks for; other unclaimed ports end the run as a fault.
  bool PortServed(uint16_t port) const {
    if (Pc->PortClaimed(port)) {
      return true;
    }
    for (uint16_t maybe : PortsMaybeAbsent) {
      if (maybe == port) {
        return true;
      }
    }
    return false;
  }

  static uint32_t OnIn(uc_engine* /*uc*/, uint32_t port, int size, void* user) {
    auto* self = static_cast<Engine*>(user);
    if (self->Stopped()) {
      return 0xFFFFFFFF;
    }
    uint32_t value = 0;
    // A word read takes two neighbouring ports, low byte first: IN AX from 3D4h puts 3D4h in AL
    // and 3D5h in AH.
    for (int i = 0; i < size; ++i) {
      auto at = static_cast<uint16_t>(port + i);
      if (!self->PortServed(at)) {
        self->Stop("IN from port " + Hex4(at) + "h, which the machine does not have, at " +
                   self->Here());
        return 0xFFFFFFFF;
      }
      value |= static_cast<uint32_t>(self->Pc->In(at)) << (8 * i);
    }
    return value;
  }

  static void OnOut(uc_engine* /*uc*/, uint32_t port, int size, uint32_t value, void* user) {
    auto* self = static_cast<Engine*>(user);
    if (self->Stopped()) {
      return;
    }
    // In port order, as for IN: 070Eh written to 3D4h sends 0Eh there and then 07h to 3D5h, an
    // index and its value in one OUT.
    for (int i = 0; i < size; ++i) {
      auto at = static_cast<uint16_t>(port + i);
      if (!self->PortServed(at)) {
        self->Stop("OUT to port " + Hex4(at) + "h, which the machine does not have, at " +
                   self->Here());
        return;
      }
      self->Pc->Out(at, static_cast<uint8_t>(value >> (8 * i)));
    }
  }

  RegisterSet TakeRegisters() {
    RegisterSet registers;
    registers.AX = Reg16(UC_X86_REG_AX);
    registers.BX = Reg16(UC_X86_REG_BX);
    registers.CX = Reg16(UC_X86_REG_CX);
    registers.DX = Reg16(UC_X86_REG_DX);
    registers.DI = Reg16(UC_X86_REG_DI);
    registers.ES = Reg16(UC_X86_REG_ES);
    registers.Carry = static_cast<uint8_t>(Reg32(UC_X86_REG_EFLAGS) & CarryFlag);
    return registers;
  }

  // Only the carry and zero flags are replaced. The other flags, and registers not in the set such
  // as SI, BP and DS, stay as the program had them.
  void GiveRegisters(const RegisterSet& registers, bool zero) {
    SetReg16(UC_X86_REG_AX, registers.AX);
    SetReg16(UC_X86_REG_BX, registers.BX);
    SetReg16(UC_X86_REG_CX, registers.CX);
    SetReg16(UC_X86_REG_DX, registers.DX);
    SetReg16(UC_X86_REG_DI, registers.DI);
    SetReg16(UC_X86_REG_ES, registers.ES);
    uint32_t flags = Reg32(UC_X86_REG_EFLAGS) & ~(CarryFlag | ZeroFlag);
    flags |= (registers.Carry != 0 ? CarryFlag : 0) | (zero ? ZeroFlag : 0);
    SetReg32(UC_X86_REG_EFLAGS, flags);
  }

  static void OnInterrupt(uc_engine* /*uc*/, uint32_t vector, void* user) {
    auto* self = static_cast<Engine*>(user);
    if (self->Stopped()) {
      return;
    }
    RegisterSet registers = self->TakeRegisters();
    // Starts as the program's own zero flag, so a service that leaves it alone hands it back
    // unchanged.
    bool zero = (self->Reg32(UC_X86_REG_EFLAGS) & ZeroFlag) != 0;
    auto number = static_cast<uint8_t>(vector);
    switch (self->Services->Serve(number, registers, self->Reg16(UC_X86_REG_DS), zero)) {
      case ServiceEnd::Served:
        self->GiveRegisters(registers, zero);
        break;
      case ServiceEnd::Exit:
        // The exit is noted before the stop, so that Run does not take the quiet end for a HLT.
        self->Outcome.Exited = true;
        self->Outcome.ExitCode = self->Services->ExitCode();
        uc_emu_stop(self->Uc);
        break;
      case ServiceEnd::Unserved:
        self->Stop(ComServices::Name(number, registers) +
                   ", which the machine does not serve, at " + self->Here());
        break;
    }
  }

  // Keeps the first failure only; Run gives it back as the fault instead of starting an emulator
  // that is half set up.
  bool Check(uc_err status, const char* what) {
    if (status != UC_ERR_OK && Error.empty()) {
      Error = std::string("Unicorn: ") + what + ": " + uc_strerror(status);
    }
    return status == UC_ERR_OK;
  }

  void Open() {
    if (!Check(uc_open(UC_ARCH_X86, UC_MODE_16, &Uc), "open") ||
        !Check(uc_mem_map(Uc, 0, EmulatedBytes, UC_PROT_ALL), "map memory")) {
      return;
    }
    uc_hook hook;
    if (Count == RunCount::Blocks) {
      // Begin 1 and end 0, a range that ends before it begins, is Unicorn's way to hook all
      // addresses; the hooks below use it too.
      Check(uc_hook_add(Uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(&OnCountedBlock), this, 1,
                        0),
            "block hook");
    } else {
      Check(uc_hook_add(Uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&OnCode), this, 1, 0),
            "code hook");
    }
    Check(uc_hook_add(Uc, &hook, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(&OnWrite), this, 1, 0),
          "write hook");
    Check(uc_hook_add(Uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&OnInterrupt), this, 1, 0),
          "interrupt hook");
    Check(uc_hook_add(Uc, &hook, UC_HOOK_INSN_INVALID, reinterpret_cast<void*>(&OnInvalid), this, 1,
                      0),
          "invalid opcode hook");
    Check(uc_hook_add(Uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&OnIn), this, 1, 0,
                      UC_X86_INS_IN),
          "IN hook");
    Check(uc_hook_add(Uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&OnOut), this, 1, 0,
                      UC_X86_INS_OUT),
          "OUT hook");
  }

  // The machine's memory as it stands, and FFh past the megabyte. Only pages
  // that differ from what the emulator holds are written, and code translated
  // from them is dropped: the emulator does not see the harness's writes, and
  // translating the whole program again every run would fill its code buffer.
  static constexpr uint32_t PageBytes = 0x1000;
  std::vector<uint8_t> Image = std::vector<uint8_t>(EmulatedBytes, Absent);
  std::vector<uint8_t> Held = std::vector<uint8_t>(EmulatedBytes, 0);
  // From the first changed byte of the page to its last, in one call (each
  // costs the emulator a walk of its page tables): the program's own patched
  // INT byte alone should not cost the translation of a whole page.
  void DropTranslations(uint32_t page) {
    uint32_t first = page;
    // Neither loop has a bound of its own: the page must differ from Held in at least one byte,
    // which CopyMemory has checked. If only bytes 10h to 12h differ, `end` stops at 13h, one past
    // the last.
    while (Image[first] == Held[first]) {
      ++first;
    }
    uint32_t end = page + PageBytes;
    while (Image[end - 1] == Held[end - 1]) {
      --end;
    }
    uc_ctl_remove_cache(Uc, first, end);
  }

  void CopyMemory(const SimulatedPc& pc) {
    pc.ReadBytes(0, Image.data(), SimulatedPc::MemorySize);
    // Read back from the emulator and not remembered, because the last run's own writes changed
    // its memory too; this undoes them.
    Read(0, Held.data(), EmulatedBytes);
    for (uint32_t page = 0; page < EmulatedBytes; page += PageBytes) {
      if (std::memcmp(&Image[page], &Held[page], PageBytes) != 0) {
        Write(page, &Image[page], PageBytes);
        // Held still has the old bytes after the write, and the search for the changed range needs
        // them.
        DropTranslations(page);
      }
    }
  }

  void SetUpGuard(const LoadedProgram& program, ShellBlock master) {
    Guard = WriteGuard();
    // Paragraphs to bytes: a block from 1000h to 2000h has 10000h of them, one more than 16 bits
    // hold, hence the wider type.
    uint32_t blockBytes = static_cast<uint32_t>(program.MemoryTop - program.Segment) << 4;
    Guard.SetOwnBlock(program.Segment, blockBytes);
    // Segment 0 stands for no master block to allow.
    if (master.Segment != 0) {
      Guard.Allow(master.Segment, master.Size);
    }
    Guard.AllowByte(BiosDataSegment, BdaEgaInfo);  // the EGA rows bit
  }
};

ComRunner::ComRunner(RunCount count) : State(std::make_unique<Engine>()) {
  // Before Open, which picks the counting hook by it. A failure in Open does not throw: it waits
  // in Error().
  State->Count = count;
  State->Open();
}

ComRunner::~ComRunner() {
  // Null when the open failed, and then there is nothing to close.
  if (State->Uc != nullptr) {
    uc_close(State->Uc);
  }
}

const std::string& ComRunner::Error() const {
  return State->Error;
}

void ComRunner::KeepSegment(bool keep) {
  State->KeepSegment = keep;
}

void ComRunner::TraceBlocks(BlockTrace trace, void* context) {
  Engine& e = *State;
  e.Trace = trace;
  e.TraceContext = context;
  // Only when counting instructions: otherwise OnCountedBlock hands the blocks on, and a second
  // hook would report them twice.
  if (e.Uc != nullptr && e.Error.empty() && e.Count == RunCount::Instructions) {
    uc_hook hook;
    e.Check(uc_hook_add(e.Uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(&Engine::OnBlock), &e,
                        1, 0),
            "block hook");
  }
}

// Expects the program already loaded into `pc`. Sets the run's state, copies the machine's memory
// into the emulator, sets the registers as at a program's start, runs, and then works out how the
// run ended.
ComOutcome ComRunner::Run(SimulatedPc& pc, const LoadedProgram& program, ShellBlock master,
                          uint64_t budget) {
  Engine& e = *State;
  e.Outcome = {};
  if (!e.Error.empty()) {
    e.Outcome.Fault = e.Error;
    return e.Outcome;
  }
  e.Pc = &pc;
  e.Budget = budget;
  e.Cpu = pc.Kind();
  e.OldFlagsShown = pc.Kind() < CpuKind::I80386;
  // The flags are put right in the hook on single instructions, which a runner that counts blocks
  // does not have.
  if (e.OldFlagsShown && e.Count == RunCount::Blocks) {
    e.Outcome.Fault = "a runner that counts blocks cannot show an older processor's flags";
    return e.Outcome;
  }
  e.PushfDone = false;
  // The entry point, so that a fault before the first hook call still names a sensible address.
  e.Current = (static_cast<uint32_t>(program.Segment) << 4) + ImageOffset;
  e.Services = std::make_unique<ComServices>(
      pc,
      EmulatedMemory{[&e](uint32_t at, uint8_t* to, uint32_t n) { e.Read(at, to, n); },
                     [&e](uint32_t at, const uint8_t* from, uint32_t n) { e.Write(at, from, n); }});
  e.SetUpGuard(program, master);
  e.CopyMemory(pc);
  uint32_t start = static_cast<uint32_t>(program.Segment) << 4;
  e.ProgramStart = start;

  constexpr int Zeroed[] = {UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX,
                            UC_X86_REG_ESI, UC_X86_REG_EDI, UC_X86_REG_EBP, UC_X86_REG_ESP,
                            UC_X86_REG_FS,  UC_X86_REG_GS};
  // The whole 32 bits, so that upper halves from the last run do not leak into this one; for ESP
  // this must come before SP is set.
  for (int reg : Zeroed) {
    e.SetReg32(reg, 0);
  }
  for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS}) {
    e.SetReg16(reg, program.Segment);
  }
  e.SetReg16(UC_X86_REG_SP, program.StackPointer);
  e.LowestStack = program.StackPointer;
  e.SetReg32(UC_X86_REG_EFLAGS, InitialFlags);
  e.SetReg16(UC_X86_REG_IP, ImageOffset);

  // The two zeros mean no time limit and no instruction limit: the budget is kept by the hooks.
  uc_err status = uc_emu_start(e.Uc, start + ImageOffset, NeverReached, 0, 0);
  if (status != UC_ERR_OK) {
    e.Stop(std::string("the emulator stopped: ") + uc_strerror(status) + ", at " + e.Here());
  } else if (!e.Outcome.Exited && e.Outcome.Fault.empty()) {
    // The emulator ends the run silently at HLT: the last instruction tells.
    // Counting blocks, only IP knows it, past the HLT.
    if (e.Count == RunCount::Blocks) {
      // With a HLT at offset 0150h, IP stands at 0151h, so the byte before it is looked at, and
      // Current goes back to it.
      uint32_t after =
          (static_cast<uint32_t>(e.Reg16(UC_X86_REG_CS)) << 4) + e.Reg16(UC_X86_REG_IP);
      uint8_t before = 0;
      e.Read(after - 1, &before, 1);
      e.Current = before == HltOpcode ? after - 1 : after;
    }
    uint8_t last = 0;
    e.Read(e.Current, &last, 1);
    e.Outcome.Fault =
        (last == HltOpcode ? "HLT at " : "the program stopped without ending, at ") + e.Here();
  }
  // From the starting SP down to the lowest one seen: FFFEh less FFF0h is 14 bytes.
  e.Outcome.StackBytes = static_cast<uint16_t>(program.StackPointer - e.LowestStack);
  if (e.KeepSegment) {
    e.Outcome.Segment.resize(0x10000);
    // From the emulator's memory, since writes that are not shared do not reach the simulated PC.
    e.Read(start, e.Outcome.Segment.data(), static_cast<uint32_t>(e.Outcome.Segment.size()));
  }
  // A CR still held would be lost with the services, so it goes out first.
  e.Services->Console().Settle();
  e.Services.reset();
  e.Pc = nullptr;
  return e.Outcome;
}
