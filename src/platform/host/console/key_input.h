// Key bytes from a descriptor, read the way the PC's keyboard is read: one
// character per read, an extended key as 0 and then its scan code.
#pragma once

#include <cstdint>
#include <string>

class KeyInput {
 public:
  explicit KeyInput(int descriptor) : Descriptor(descriptor) {}

  struct Read {
    enum class Kind : uint8_t {
      Key,
      NoInput,  // nothing came in time, or the input has ended
      Break,    // Ctrl-C
    };
    Kind What;
    uint8_t Value;
  };

  // waitMs: how long to wait for a key's first byte; -1 waits for as long as it takes.
  Read Next(int waitMs);
  bool ScanCodePending() const { return ScanPending; }
  // A read would not wait: a scan code is due, or a key's bytes have come.
  bool KeyReady();

  // Appends what arrives within waitMs; false when nothing did.
  bool Fill(int waitMs);
  // The bytes read and not yet taken, for answers that share the input with keys.
  std::string& Bytes() { return Pending; }

 private:
  int Descriptor;
  std::string Pending;
  uint8_t PendingScan = 0;
  bool ScanPending = false;
  bool Ended = false;
};
