// A simulated PC for the host build: 1 MiB of memory, I/O ports, software
// interrupts answered by registered services, and a processor model. Devices
// and BIOS services are attached by the machine profile.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "hal/register_set.h"

enum class CpuKind : uint8_t { I8086, I80186, I80286, I80386 };

// The flags word as a processor of this kind stores it with PUSHF.
uint16_t FlagsAsShown(CpuKind cpu, uint16_t flags);

// A device attached to the machine, kept alive by it and found again by tests.
class SimulatedDevice {
 public:
  virtual ~SimulatedDevice() = default;
};

class SimulatedPc {
 public:
  static constexpr uint32_t MemorySize = 0x100000;
  static constexpr uint8_t Absent = 0xFF;

  SimulatedPc();
  // Devices hold their own state behind the port and service handlers.
  SimulatedPc(const SimulatedPc&) = delete;
  SimulatedPc& operator=(const SimulatedPc&) = delete;

  // Memory. Only mapped regions hold bytes; the rest reads FFh and drops writes.
  // Read-only regions (ROM) drop writes too, but Poke fills them. Newly mapped
  // bytes read 0; bytes mapped already keep their value.
  void MapMemory(uint32_t start, uint32_t size, bool writable);
  bool AnyMapped(uint32_t start, uint32_t size) const;
  uint8_t Read(uint32_t linear) const;
  void Write(uint32_t linear, uint8_t value);
  void Poke(uint32_t linear, uint8_t value);
  void PokeWord(uint32_t linear, uint16_t value);
  // Byte runs, each byte as Read, Write and Poke take it; the address wraps at 1 MiB.
  void ReadBytes(uint32_t linear, uint8_t* to, uint32_t count) const;
  void WriteBytes(uint32_t linear, const uint8_t* from, uint32_t count);
  void FillBytes(uint32_t linear, uint32_t count, uint8_t value);
  void PokeBytes(uint32_t linear, const uint8_t* from, uint32_t count);
  // Counts the bytes that Write, WriteBytes and FillBytes are asked to write
  // into one range (a test's view of what a run touched), from 0 again.
  void WatchWrites(uint32_t start, uint32_t size);
  uint32_t WatchedWrites() const { return Watched; }
  static uint32_t Linear(uint16_t segment, uint16_t offset) {
    return ((static_cast<uint32_t>(segment) << 4) + offset) & (MemorySize - 1);
  }

  // I/O ports. An unclaimed port reads FFh and drops writes.
  using PortReader = std::function<uint8_t()>;
  using PortWriter = std::function<void(uint8_t)>;
  // A later claim of the same port replaces the earlier one.
  void ClaimPort(uint16_t port, PortReader reader, PortWriter writer);
  bool PortClaimed(uint16_t port) const { return Ports.count(port) != 0; }
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

  // Software interrupts. A service changes the registers it answers in; for
  // a function the machine lacks it leaves them alone, as old BIOSes do.
  using Service = std::function<void(RegisterSet&)>;
  void AddService(uint8_t vector, Service service);
  RegisterSet Interrupt(uint8_t vector, const RegisterSet& in);

  // Every interrupt raised, with its input registers, for tests.
  struct InterruptCall {
    uint8_t Vector;
    RegisterSet In;
  };
  const std::vector<InterruptCall>& InterruptLog() const { return Calls; }

  // Devices, kept for the machine's lifetime.
  void AddDevice(std::shared_ptr<SimulatedDevice> device) { Devices.push_back(std::move(device)); }
  template <class T>
  std::vector<T*> DevicesOf() const {
    std::vector<T*> found;
    for (const auto& device : Devices) {
      if (auto* typed = dynamic_cast<T*>(device.get())) {
        found.push_back(typed);
      }
    }
    return found;
  }

  // Processor.
  void SetCpu(CpuKind kind) { Cpu = kind; }
  CpuKind Kind() const { return Cpu; }
  uint16_t ReadFlags() const;
  void WriteFlags(uint16_t flags);
  uint16_t ShiftLeft(uint16_t value, uint8_t count) const;
  void EnableInterrupts() { Flags |= InterruptFlag; }
  static constexpr uint16_t InterruptFlag = 0x0200;

  // The segment the simulated program runs in: its PSP, once DOS memory is laid out.
  void SetProgramSegment(uint16_t segment) { Program = segment; }
  uint16_t ProgramSegment() const { return Program; }

 private:
  // Memory is kept in pages, each wholly absent, read-only or writable, or
  // mixed with a presence byte per byte. A page gets storage on its first
  // write: most of the megabyte is never touched in a run.
  static constexpr uint32_t PageBits = 12;
  static constexpr uint32_t PageSize = 1u << PageBits;
  static constexpr uint32_t PageCount = MemorySize / PageSize;
  enum class Presence : uint8_t { Absent, ReadOnly, Writable, Mixed };
  struct Page {
    Presence State = Presence::Absent;
    std::unique_ptr<uint8_t[]> Bytes;     // null: every mapped byte reads 0
    std::unique_ptr<Presence[]> PerByte;  // Mixed pages only
  };
  void Store(uint32_t linear, uint8_t value);
  void NoteWrites(uint32_t linear, uint32_t count);
  Presence PresenceAt(uint32_t linear) const;
  uint8_t& Stored(uint32_t linear);
  void MapWithinPage(uint32_t start, uint32_t end, Presence kind);
  void MakeMixed(Page& page);
  // Calls piece(linear, count, done) for each part of the run within one page.
  template <class Piece>
  static void InPages(uint32_t linear, uint32_t count, Piece piece);

  std::array<Page, PageCount> Pages;
  std::map<uint16_t, std::pair<PortReader, PortWriter>> Ports;
  std::map<uint8_t, std::vector<Service>> Services;
  std::vector<InterruptCall> Calls;
  std::vector<std::shared_ptr<SimulatedDevice>> Devices;
  CpuKind Cpu = CpuKind::I80386;
  uint16_t Program = 0;
  uint16_t Flags = 0x0202;
  uint32_t WatchStart = 0;
  uint32_t WatchEnd = 0;  // 0: nothing watched
  uint32_t Watched = 0;
};

// The machine that the host's MachineAccess realisation talks to.
SimulatedPc& CurrentPc();
void InstallPc(std::unique_ptr<SimulatedPc> pc);
