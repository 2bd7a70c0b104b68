// The checked reads of a profile table's keys, and the message for each fault.
#include "platform/host/sim/profile_reader.h"

#include <algorithm>

namespace {

// Reads typed values from one TOML table and words the message for the first fault. Each typed
// read goes through Node, which notes the key as known and looks it up. Error is written only
// while Failed() is false, so the first message stands and later reads give nothing. Callers read
// all their keys first, then call RejectUnknownKeys, then Require.
std::string Range(int64_t low, int64_t high) {
  return "expected an integer from " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

// Three names a, b and c give "a, b or c"; a single name stands alone, and no names give an empty
// text.
std::string JoinNames(std::span<const char* const> names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    list += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
    list += names[i];
  }
  return list;
}

ProfileReader::ProfileReader(const toml::table& table, std::string path, std::string& error)
    : Source(table), Path(std::move(path)), Error(error) {}

std::string ProfileReader::Name(std::string_view key) const {
  // The top-level reader has an empty path, so its keys stand alone; key "model" in "system"
  // becomes "system.model".
  return Path.empty() ? std::string(key) : Path + "." + std::string(key);
}

const toml::node* ProfileReader::Node(const char* key) {
  // Noted even when the table lacks the key, so that the unknown-key message can offer it.
  Known.emplace_back(key);
  if (Failed()) {
    return nullptr;
  }
  // Null means either an absent key or an earlier fault. The readers treat both alike and leave it
  // to Require to insist on a key.
  return Source.get(key);
}

void ProfileReader::Fail(const char* key, const std::string& expectation) {
  if (!Failed()) {
    Error = "key " + Name(key) + ": " + expectation;
  }
}

void ProfileReader::Require(const char* key, const std::string& expectation) {
  // Tests presence only; a wrong type or value is the typed read's business.
  if (!Failed() && !Source.contains(key)) {
    Error = "key " + Name(key) + ": missing; " + expectation;
  }
}

std::optional<int64_t> ProfileReader::Integer(const char* key, int64_t low, int64_t high) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  const toml::value<int64_t>* value = node->as_integer();
  // Both ends are allowed. A float such as 5.0 is no integer node and is refused, not rounded.
  if (value == nullptr || value->get() < low || value->get() > high) {
    Fail(key, Range(low, high));
    return std::nullopt;
  }
  return value->get();
}

std::optional<bool> ProfileReader::Boolean(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  if (!node->is_boolean()) {
    Fail(key, "expected true or false");
    return std::nullopt;
  }
  return node->as_boolean()->get();
}

std::optional<std::string> ProfileReader::String(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  if (!node->is_string()) {
    Fail(key, "expected a string");
    return std::nullopt;
  }
  return node->as_string()->get();
}

std::optional<size_t> ProfileReader::Choice(const char* key, std::span<const char* const> names) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  // The match is exact, letter case included. A node that is no string and a string that matches
  // nothing both end at the Fail below.
  if (node->is_string()) {
    const std::string& text = node->as_string()->get();
    for (size_t i = 0; i < names.size(); ++i) {
      if (text == names[i]) {
        return i;
      }
    }
  }
  Fail(key, "expected one of " + JoinNames(names));
  return std::nullopt;
}

// A result holds exactly `count` values, each in range, so callers may index it without a check.
std::optional<std::vector<int64_t>> ProfileReader::Integers(const char* key, size_t count,
                                                            int64_t low, int64_t high) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  std::string expectation = "expected an array of " + std::to_string(count) +
                            " integers, each from " + std::to_string(low) + " to " +
                            std::to_string(high);
  const toml::array* array = node->as_array();
  if (array == nullptr || array->size() != count) {
    Fail(key, expectation);
    return std::nullopt;
  }
  std::vector<int64_t> values;
  for (const toml::node& item : *array) {
    const toml::value<int64_t>* value = item.as_integer();
    if (value == nullptr || value->get() < low || value->get() > high) {
      Fail(key, expectation);
      return std::nullopt;
    }
    values.push_back(value->get());
  }
  return values;
}

std::optional<std::vector<std::string>> ProfileReader::Strings(const char* key,
                                                               const std::string& expectation) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  const toml::array* array = node->as_array();
  std::vector<std::string> strings;
  for (size_t i = 0; array != nullptr && i < array->size(); ++i) {
    const toml::value<std::string>* text = (*array)[i].as_string();
    if (text == nullptr) {
      // Stopping early leaves the list shorter than the array, which the size test below reports:
      // ["a", 1, "b"] gives 1 string against 3 items. An empty array passes as an empty list.
      break;
    }
    strings.push_back(text->get());
  }
  if (array == nullptr || strings.size() != array->size()) {
    Fail(key, expectation);
    return std::nullopt;
  }
  return strings;
}

std::optional<std::vector<const toml::table*>> ProfileReader::Tables(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return std::nullopt;
  }
  const toml::array* array = node->as_array();
  // toml++ does not count an empty array as an array of tables, so that case is let through
  // separately and gives an empty list.
  if (array == nullptr || (!array->empty() && !array->is_array_of_tables())) {
    Fail(key, "expected an array of tables");
    return std::nullopt;
  }
  std::vector<const toml::table*> tables;
  for (const toml::node& item : *array) {
    // The pointers lead into the parsed profile, which must outlive them.
    tables.push_back(item.as_table());
  }
  return tables;
}

const toml::table* ProfileReader::Table(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) {
    return nullptr;
  }
  if (!node->is_table()) {
    Fail(key, "expected a table");
    return nullptr;
  }
  return node->as_table();
}

// Must come after the reads of all allowed keys, because a key not yet read counts as unknown.
// With "modle" in [system] the message is "key system.modle: unknown; expected one of model,
// config_table, cpu, keyboard or memory_kb".
void ProfileReader::RejectUnknownKeys() {
  if (Failed()) {
    return;
  }
  for (const auto& [key, node] : Source) {
    if (std::find(Known.begin(), Known.end(), key.str()) == Known.end()) {
      std::vector<const char*> names;
      for (const std::string& known : Known) {
        // Borrows the text held in Known, which does not change before the message is built.
        names.push_back(known.c_str());
      }
      Error = "key " + Name(key.str()) + ": unknown; expected one of " + JoinNames(names);
      return;
    }
  }
}
