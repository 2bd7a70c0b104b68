// The simulated PC's memory map, ports and interrupt services.
#include "platform/host/sim/simulated_pc.h"

#include <algorithm>
#include <cstring>

#include "hal/pc_facts.h"

namespace {

// Simulates memory, ports and interrupts for one current machine, which is built on first use and
// destroyed when InstallPc replaces it, so references from CurrentPc must not be kept across that.
// Ordinary writes are first counted against the watched range, then stored only where the page or
// byte is writable; pokes skip both the count and the protection. Runs of bytes are cut at page
// borders so that each piece meets a single page state. Ports and interrupts go to handlers
// registered beforehand.
std::unique_ptr<SimulatedPc>& Installed() {
  static std::unique_ptr<SimulatedPc> pc = std::make_unique<SimulatedPc>();
  return pc;
}

}  // namespace

// A byte that was never mapped was never stored to either, so its page holds
// 0 there: a byte mapped later reads 0 without being cleared.
SimulatedPc::SimulatedPc() = default;

// The address must already be below 1 MiB, as it indexes Pages directly. Address B8123h is entry
// 123h of page B8h.
SimulatedPc::Presence SimulatedPc::PresenceAt(uint32_t linear) const {
  const Page& page = Pages[linear >> PageBits];
  return page.State == Presence::Mixed ? page.PerByte[linear & (PageSize - 1)] : page.State;
}

// Storage starts zeroed, so the untouched bytes of the page read 0 just as they did before it
// existed.
uint8_t& SimulatedPc::Stored(uint32_t linear) {
  Page& page = Pages[linear >> PageBits];
  if (!page.Bytes) {
    page.Bytes = std::make_unique<uint8_t[]>(PageSize);
  }
  return page.Bytes[linear & (PageSize - 1)];
}

void SimulatedPc::MakeMixed(Page& page) {
  if (page.State == Presence::Mixed) {
    return;
  }
  page.PerByte = std::make_unique<Presence[]>(PageSize);
  // The old state must be copied to every byte before State becomes Mixed, or it would be lost.
  std::fill_n(page.PerByte.get(), PageSize, page.State);
  page.State = Presence::Mixed;
}

void SimulatedPc::MapWithinPage(uint32_t start, uint32_t end, Presence kind) {
  Page& page = Pages[start >> PageBits];
  // A piece this long covers its whole page, which becomes uniform again and drops the per-byte
  // table. Bytes stays, so stored values survive a remapping.
  if (end - start == PageSize) {
    page.State = kind;
    page.PerByte.reset();
    return;
  }
  if (page.State == kind) {
    return;
  }
  MakeMixed(page);
  std::fill(page.PerByte.get() + (start & (PageSize - 1)),
            page.PerByte.get() + (start & (PageSize - 1)) + (end - start), kind);
}

void SimulatedPc::MapMemory(uint32_t start, uint32_t size, bool writable) {
  // The range is cut off at 1 MiB, not wrapped: 1000h bytes from FF800h map only FF800h to FFFFFh.
  uint32_t end = std::min(start + size, MemorySize);
  Presence kind = writable ? Presence::Writable : Presence::ReadOnly;
  while (start < end) {
    // Each piece ends at the next page border or at the end: B0800h to B1800h becomes two halves
    // split at B1000h.
    uint32_t pageEnd = std::min((start & ~(PageSize - 1)) + PageSize, end);
    MapWithinPage(start, pageEnd, kind);
    start = pageEnd;
  }
}

bool SimulatedPc::AnyMapped(uint32_t start, uint32_t size) const {
  uint32_t end = std::min(start + size, MemorySize);
  for (uint32_t at = start; at < end;) {
    const Page& page = Pages[at >> PageBits];
    uint32_t pageEnd = std::min((at & ~(PageSize - 1)) + PageSize, end);
    if (page.State == Presence::ReadOnly || page.State == Presence::Writable) {
      return true;
    }
    if (page.State == Presence::Mixed) {
      // Mapped bytes elsewhere in a Mixed page do not count, so only the requested ones are
      // checked.
      for (uint32_t i = at; i < pageEnd; ++i) {
        if (page.PerByte[i & (PageSize - 1)] != Presence::Absent) {
          return true;
        }
      }
    }
    at = pageEnd;
  }
  return false;
}

uint8_t SimulatedPc::Read(uint32_t linear) const {
  linear &= MemorySize - 1;
  if (PresenceAt(linear) == Presence::Absent) {
    return Absent;
  }
  const Page& page = Pages[linear >> PageBits];
  // A mapped page without storage answers 0 here without allocating, which keeps reads const.
  return page.Bytes ? page.Bytes[linear & (PageSize - 1)] : 0;
}

void SimulatedPc::Write(uint32_t linear, uint8_t value) {
  NoteWrites(linear, 1);
  Store(linear, value);
}

// Does not count the write, so that the bulk writers, which count their whole run beforehand, can
// call it for each byte.
void SimulatedPc::Store(uint32_t linear, uint8_t value) {
  linear &= MemorySize - 1;
  if (PresenceAt(linear) == Presence::Writable) {
    Stored(linear) = value;
  }
}

// The end is exclusive. A start and size of 0 turn the watch off.
void SimulatedPc::WatchWrites(uint32_t start, uint32_t size) {
  WatchStart = start;
  WatchEnd = start + size;
  Watched = 0;
}

// Counted whether or not the bytes are mapped: the write is what counts.
void SimulatedPc::NoteWrites(uint32_t linear, uint32_t count) {
  for (uint32_t i = 0; i < count && WatchEnd != 0; ++i) {
    // Each address wraps on its own: with 0 to 0Fh watched, four bytes written at FFFFEh add 2.
    uint32_t at = (linear + i) & (MemorySize - 1);
    if (at >= WatchStart && at < WatchEnd) {
      ++Watched;
    }
  }
}

void SimulatedPc::Poke(uint32_t linear, uint8_t value) {
  linear &= MemorySize - 1;
  if (PresenceAt(linear) == Presence::Absent) {
    Page& page = Pages[linear >> PageBits];
    // Only this byte becomes writable, so the page must track presence per byte first. A read-only
    // byte skips this and stays read-only after the poke.
    MakeMixed(page);
    page.PerByte[linear & (PageSize - 1)] = Presence::Writable;
  }
  Stored(linear) = value;
}

// Low byte first, as the PC stores words: 1234h puts 34h at `linear` and 12h after it.
void SimulatedPc::PokeWord(uint32_t linear, uint16_t value) {
  Poke(linear, static_cast<uint8_t>(value & 0xFF));
  Poke(linear + 1, static_cast<uint8_t>(value >> 8));
}

template <class Piece>
void SimulatedPc::InPages(uint32_t linear, uint32_t count, Piece piece) {
  for (uint32_t done = 0; done < count;) {
    uint32_t at = (linear + done) & (MemorySize - 1);
    // A run of 4 at FFFFEh gives piece(FFFFEh, 2, 0), then piece(0, 2, 2), so a piece never
    // crosses a page or the wrap.
    uint32_t part = std::min(count - done, PageSize - (at & (PageSize - 1)));
    piece(at, part, done);
    done += part;
  }
}

void SimulatedPc::ReadBytes(uint32_t linear, uint8_t* to, uint32_t count) const {
  InPages(linear, count, [&](uint32_t at, uint32_t part, uint32_t done) {
    const Page& page = Pages[at >> PageBits];
    if (page.State == Presence::Mixed) {
      for (uint32_t i = 0; i < part; ++i) {
        to[done + i] = Read(at + i);
      }
    } else if (page.State == Presence::Absent) {
      std::memset(to + done, Absent, part);
    } else if (page.Bytes) {
      std::memcpy(to + done, &page.Bytes[at & (PageSize - 1)], part);
    } else {
      std::memset(to + done, 0, part);
    }
  });
}

void SimulatedPc::WriteBytes(uint32_t linear, const uint8_t* from, uint32_t count) {
  NoteWrites(linear, count);
  InPages(linear, count, [&](uint32_t at, uint32_t part, uint32_t done) {
    // Absent and read-only pages match neither branch, so their part of the run is dropped.
    Presence state = Pages[at >> PageBits].State;
    if (state == Presence::Writable) {
      std::memcpy(&Stored(at), from + done, part);
    } else if (state == Presence::Mixed) {
      for (uint32_t i = 0; i < part; ++i) {
        Store(at + i, from[done + i]);
      }
    }
  });
}

void SimulatedPc::FillBytes(uint32_t linear, uint32_t count, uint8_t value) {
  NoteWrites(linear, count);
  InPages(linear, count, [&](uint32_t at, uint32_t part, uint32_t /*done*/) {
    Presence state = Pages[at >> PageBits].State;
    if (state == Presence::Writable) {
      std::memset(&Stored(at), value, part);
    } else if (state == Presence::Mixed) {
      for (uint32_t i = 0; i < part; ++i) {
        Store(at + i, value);
      }
    }
  });
}

void SimulatedPc::PokeBytes(uint32_t linear, const uint8_t* from, uint32_t count) {
  InPages(linear, count, [&](uint32_t at, uint32_t part, uint32_t done) {
    Presence state = Pages[at >> PageBits].State;
    if (state == Presence::Writable || state == Presence::ReadOnly) {
      std::memcpy(&Stored(at), from + done, part);
    } else {
      // The first Poke turns an absent page Mixed; going byte by byte maps just the bytes of the
      // run and not the rest of the page.
      for (uint32_t i = 0; i < part; ++i) {
        Poke(at + i, from[done + i]);
      }
    }
  });
}

void SimulatedPc::ClaimPort(uint16_t port, PortReader reader, PortWriter writer) {
  Ports[port] = {std::move(reader), std::move(writer)};
}

uint8_t SimulatedPc::In(uint16_t port) {
  auto found = Ports.find(port);
  // A port may be claimed with an empty reader or writer; that direction then acts as unclaimed.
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
  // Logged before any service runs, so the log holds the caller's registers even for a vector
  // nobody answers.
  Calls.push_back({vector, in});
  RegisterSet regs = in;
  auto found = Services.find(vector);
  if (found != Services.end()) {
    // Services run in the order they were added, on the same registers, so a later one sees and
    // may overwrite an earlier answer.
    for (const Service& service : found->second) {
      service(regs);
    }
  }
  // The returned flags are the machine's own with bit 0 taken from Carry: 0202h with carry set
  // gives 0203h. The stored Flags do not change.
  regs.Flags = static_cast<uint16_t>((Flags & ~1u) | (regs.Carry != 0 ? 1u : 0u));
  return regs;
}

uint16_t FlagsAsShown(CpuKind cpu, uint16_t flags) {
  switch (cpu) {
    case CpuKind::I8086:
    case CpuKind::I80186:
      return static_cast<uint16_t>(flags | PcFacts::FlagsHighNibble);
    case CpuKind::I80286:
      return static_cast<uint16_t>(flags & ~PcFacts::FlagsHighNibble);
    case CpuKind::I80386:
      return static_cast<uint16_t>(flags & ~PcFacts::FlagsBit15);
  }
  return flags;
}

uint16_t SimulatedPc::ReadFlags() const {
  return FlagsAsShown(Cpu, Flags);
}

void SimulatedPc::WriteFlags(uint16_t flags) {
  // Bit 1 of the x86 flags word is fixed at 1, so writing 0 stores 0002h.
  Flags = static_cast<uint16_t>(flags | 0x0002);
}

uint16_t SimulatedPc::ShiftLeft(uint16_t value, uint8_t count) const {
  // The 8086 shifts by the whole count; the 80186 and later mask it to 5 bits.
  uint32_t effective = Cpu == CpuKind::I8086 ? count : (count & 0x1F);
  // Sixteen or more places push out every bit, and C++ does not define shifts of 32 or more.
  // Shifting 1 by 33 gives 0 on the 8086, but 2 on later processors, where the count becomes 1.
  return effective >= 16 ? 0 : static_cast<uint16_t>(value << effective);
}

SimulatedPc& CurrentPc() {
  return *Installed();
}

void InstallPc(std::unique_ptr<SimulatedPc> pc) {
  // Takes ownership. The pointer must not be null, because CurrentPc dereferences it unchecked.
  Installed() = std::move(pc);
}
