// Reads the keys of one TOML table of a machine profile, checking each
// against what it must hold. The first fault is kept as the error text
// ("key video.adapter: expected one of ..."); later reads then do nothing.
#pragma once

#include <toml++/toml.h>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ProfileReader {
 public:
  // `path` is the table's dotted name, empty for the top level.
  ProfileReader(const toml::table& table, std::string path, std::string& error);

  std::optional<int64_t> Integer(const char* key, int64_t low, int64_t high);
  std::optional<bool> Boolean(const char* key);
  std::optional<std::string> String(const char* key);
  // The index of the name the key holds.
  std::optional<size_t> Choice(const char* key, std::span<const char* const> names);
  // An array of exactly `count` integers, each from low to high.
  std::optional<std::vector<int64_t>> Integers(const char* key, size_t count, int64_t low,
                                               int64_t high);
  // An array of strings; `expectation` says what each must be.
  std::optional<std::vector<std::string>> Strings(const char* key, const std::string& expectation);
  // Null when the key is absent.
  const toml::table* Table(const char* key);
  // An array of tables, each read by a reader of its own ("dos.residents[0]").
  std::optional<std::vector<const toml::table*>> Tables(const char* key);
  // The dotted name of the key, for the readers of its tables.
  std::string Name(std::string_view key) const;

  // Reports a key that must be there and is not.
  void Require(const char* key, const std::string& expectation);
  // Reports a fault of a key that was read.
  void Fail(const char* key, const std::string& expectation);
  // Every key of the table must have been read: any other is a typo.
  void RejectUnknownKeys();

  bool Failed() const { return !Error.empty(); }

 private:
  const toml::node* Node(const char* key);

  const toml::table& Source;
  std::string Path;
  std::string& Error;
  std::vector<std::string> Known;
};

// "a, b or c", for the lists of accepted names.
std::string JoinNames(std::span<const char* const> names);
