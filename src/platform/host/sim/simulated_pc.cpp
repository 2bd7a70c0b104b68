#include "platform/host/sim/simulated_pc.h"

#include <algorithm>

namespace {

enum : uint8_t { NotMapped = 0, ReadOnly = 1, Writable = 2 };

std::unique_ptr<SimulatedPc>& Installed() {
  static std::unique_ptr<SimulatedPc> pc = std::make_unique<SimulatedPc>();
  return pc;
}

}  // namespace

SimulatedPc::SimulatedPc() : Bytes(MemorySize, Absent), Present(MemorySize, NotMapped) {}

void SimulatedPc::MapMemory(uint32_t start, uint32_t size, bool writable) {
  uint32_t end = std::min(start + size, MemorySize);
  // Branch-free, so that mapping the whole of conventional memory stays cheap.
  for (uint32_t i = start; i < end; ++i) {
    Bytes[i] = Present[i] == NotMapped ? 0 : Bytes[i];
  }
  if (start < end) {
    std::fill(Present.begin() + start, Present.begin() + end, writable ? Writable : ReadOnly);
  }
}

bool SimulatedPc::AnyMapped(uint32_t start, uint32_t size) const {
  for (uint32_t i = start; i < start + size && i < MemorySize; ++i) {
    if (Present[i] != NotMapped) {
      return true;
    }
  }
  return false;
}

uint8_t SimulatedPc::Read(uint32_t linear) const {
  linear &= MemorySize - 1;
  return Present[linear] == NotMapped ? Absent : Bytes[linear];
}

void SimulatedPc::Write(uint32_t linear, uint8_t value) {
  linear &= MemorySize - 1;
  if (Present[linear] == Writable) {
    Bytes[linear] = value;
  }
}

void SimulatedPc::Poke(uint32_t linear, uint8_t value) {
  linear &= MemorySize - 1;
  if (Present[linear] == NotMapped) {
    Present[linear] = Writable;
  }
  Bytes[linear] = value;
}

void SimulatedPc::PokeWord(uint32_t linear, uint16_t value) {
  Poke(linear, static_cast<uint8_t>(value & 0xFF));
  Poke(linear + 1, static_cast<uint8_t>(value >> 8));
}

void SimulatedPc::ClaimPort(uint16_t port, PortReader reader, PortWriter writer) {
  Ports[port] = {std::move(reader), std::move(writer)};
}

uint8_t SimulatedPc::In(uint16_t port) {
  auto found = Ports.find(port);
  if (found == Ports.end() || !found->second.first) {
    return Absent;
  }
  return found->second.first();
}

void SimulatedPc::Out(uint16_t port, uint8_t value) {
  auto found = Ports.find(port);
  if (found != Ports.end() && found->second.second) {
    found->second.second(value);
  }
}

void SimulatedPc::AddService(uint8_t vector, Service service) {
  Services[vector].push_back(std::move(service));
}

RegisterSet SimulatedPc::Interrupt(uint8_t vector, const RegisterSet& in) {
  Calls.push_back({vector, in});
  RegisterSet regs = in;
  auto found = Services.find(vector);
  if (found != Services.end()) {
    for (const Service& service : found->second) {
      service(regs);
    }
  }
  regs.Flags = static_cast<uint16_t>((Flags & ~1u) | (regs.Carry != 0 ? 1u : 0u));
  return regs;
}

uint16_t SimulatedPc::ReadFlags() const {
  switch (Cpu) {
    case CpuKind::I8086:
    case CpuKind::I80186:
      return static_cast<uint16_t>(Flags | 0xF000);  // bits 12-15 always read 1
    case CpuKind::I80286:
      return static_cast<uint16_t>(Flags & 0x0FFF);  // real mode keeps them 0
    case CpuKind::I80386:
      return static_cast<uint16_t>(Flags & 0x7FFF);  // bit 15 reserved, reads 0
  }
  return Flags;
}

void SimulatedPc::WriteFlags(uint16_t flags) {
  Flags = static_cast<uint16_t>(flags | 0x0002);
}

uint16_t SimulatedPc::ShiftLeft(uint16_t value, uint8_t count) const {
  // The 8086 shifts by the whole count; the 80186 and later mask it to 5 bits.
  uint32_t effective = Cpu == CpuKind::I8086 ? count : (count & 0x1F);
  return effective >= 16 ? 0 : static_cast<uint16_t>(value << effective);
}

SimulatedPc& CurrentPc() {
  return *Installed();
}

void InstallPc(std::unique_ptr<SimulatedPc> pc) {
  Installed() = std::move(pc);
}
