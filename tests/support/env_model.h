// What the master environment store must do to a block, on a plain list of
// entries: the reference that the unit tests and the fuzz target check the
// store against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EnvModel {
 public:
  // A block that holds these entries and its ending NUL.
  EnvModel(std::vector<std::string> entries, uint16_t size)
      : Entries(std::move(entries)), Terminated(true), Size(size) {
    Block = Cleared();
  }

  // A block as it lies in memory; without an ending NUL its last entry may run
  // to the end, and then nothing is changed in it.
  static EnvModel Parse(const std::string& block) {
    EnvModel model({}, static_cast<uint16_t>(block.size()));
    model.Terminated = false;
    model.Block = block;
    size_t at = 0;
    while (at < block.size()) {
      if (block[at] == '\0') {
        model.Terminated = true;
        return model;
      }
      size_t end = block.find('\0', at);
      if (end == std::string::npos) {
        end = block.size();
      }
      model.Entries.push_back(block.substr(at, end - at));
      at = end + 1;
    }
    return model;
  }

  // Entries with their NULs and the ending NUL.
  static size_t Bytes(const std::vector<std::string>& entries) {
    size_t bytes = 1;
    for (const std::string& entry : entries) {
      bytes += entry.size() + 1;
    }
    return bytes;
  }

  // Empty when the name cannot be normalised within 255 characters.
  static std::string Normalise(const std::string& name) {
    std::string normalised = name;
    for (char& c : normalised) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
    if (normalised.back() != '=') {
      if (normalised.size() == 255) {
        return "";
      }
      normalised += '=';
    }
    return normalised;
  }

  bool Set(const std::string& name, const std::string& value) {
    if (name.empty() || !Terminated) {
      return false;
    }
    std::string normalised = Normalise(name);
    if (normalised.empty()) {
      return false;
    }
    int found = Find(normalised);
    WritesNothing = false;
    // A value of the old length goes over the old one; the rest of the block,
    // its free space too, stays as it was.
    if (found >= 0 && !value.empty() && Entries[found].size() == normalised.size() + value.size()) {
      WritesNothing = Entries[found] == normalised + value;
      Block.replace(Offset(found) + normalised.size(), value.size(), value);
      Entries[found] = normalised + value;
      return true;
    }
    std::vector<std::string> next = Entries;
    if (found >= 0) {
      next.erase(next.begin() + found);
    }
    if (!value.empty()) {
      next.push_back(normalised + value);
      if (Bytes(next) > Size) {
        return false;
      }
    }
    Entries = next;
    Block = Cleared();
    return true;
  }

  // Whether the last Set that succeeded left every byte of the block alone.
  bool WroteNothing() const { return WritesNothing; }

  std::string Get(const std::string& name) const {
    std::string normalised = name.empty() ? "" : Normalise(name);
    int found = normalised.empty() ? -1 : Find(normalised);
    return found < 0 ? "" : Entries[found].substr(normalised.size(), 255);
  }

  uint16_t Free() const { return Terminated ? static_cast<uint16_t>(Size - Bytes(Entries)) : 0; }

  const std::vector<std::string>& List() const { return Entries; }

  // The whole block as the store leaves it.
  const std::string& Render() const { return Block; }

 private:
  // Entries, ending NUL, zeros up to the size: the block after a change that
  // moves entries.
  std::string Cleared() const {
    std::string block;
    for (const std::string& entry : Entries) {
      block += entry + '\0';
    }
    block += '\0';
    block.resize(Size, '\0');
    return block;
  }

  size_t Offset(int index) const {
    size_t at = 0;
    for (int i = 0; i < index; ++i) {
      at += Entries[i].size() + 1;
    }
    return at;
  }

  int Find(const std::string& normalised) const {
    for (size_t i = 0; i < Entries.size(); ++i) {
      if (Entries[i].compare(0, normalised.size(), normalised) == 0) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  std::vector<std::string> Entries;
  bool Terminated;
  uint16_t Size;
  std::string Block;
  bool WritesNothing = false;
};
