// Key bytes read from a descriptor within a time limit, decoded into PC keys.
#include "platform/host/console/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/console/terminal_input.h"

namespace {

constexpr uint8_t CtrlC = 3;
// The bytes of one escape sequence come together; a lone Esc is followed by
// nothing for longer than this.
constexpr int SequenceWaitMs = 100;

DecodedKey Decode(const std::string& bytes, bool moreMayCome) {
  return DecodeTerminalKey(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                           moreMayCome);
}

}  // namespace

bool KeyInput::Fill(int waitMs) {
  if (Ended) {
    return false;
  }
  pollfd ready = {Descriptor, POLLIN, 0};
  int answer;
  do {
    answer = poll(&ready, 1, waitMs);
  } while (answer < 0 && errno == EINTR);
  if (answer <= 0) {
    Ended = answer < 0;
    return false;
  }
  char bytes[256];
  ssize_t count;
  do {
    count = read(Descriptor, bytes, sizeof(bytes));
  } while (count < 0 && errno == EINTR);
  if (count <= 0) {
    Ended = true;
    return false;
  }
  Pending.append(bytes, static_cast<size_t>(count));
  return true;
}

bool KeyInput::KeyReady() {
  if (ScanPending) {
    return true;
  }
  Fill(0);
  // A sequence the PC has no key for is no key waiting.
  while (!Pending.empty()) {
    DecodedKey key = Decode(Pending, !Ended);
    if (key.What != DecodedKey::Kind::Ignored) {
      break;
    }
    Pending.erase(0, key.Length);
  }
  return !Pending.empty();
}

KeyInput::Read KeyInput::Next(int waitMs) {
  if (ScanPending) {
    ScanPending = false;
    return {Read::Kind::Key, PendingScan};
  }
  for (;;) {
    if (Pending.empty() && !Fill(waitMs)) {
      return {Read::Kind::NoInput, 0};
    }
    DecodedKey key = Decode(Pending, !Ended);
    if (key.What == DecodedKey::Kind::Incomplete) {
      if (Fill(SequenceWaitMs)) {
        continue;
      }
      key = Decode(Pending, false);
    }
    Pending.erase(0, key.Length);
    if (key.What == DecodedKey::Kind::Ignored) {
      continue;
    }
    if (key.Char == CtrlC) {
      return {Read::Kind::Break, CtrlC};
    }
    if (key.Char == 0) {
      PendingScan = key.Scan;
      ScanPending = true;
    }
    return {Read::Kind::Key, key.Char};
  }
}
