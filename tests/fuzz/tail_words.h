// The words of a DOS command tail, as the fuzz targets expect them: spaces and
// tabs separate, a CR ends the tail; so does a NUL, which only a tail that
// another program built can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> TailWords(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string current;
  for (size_t i = 0; i < size && data[i] != '\r' && data[i] != '\0'; ++i) {
    if (data[i] == ' ' || data[i] == '\t') {
      if (!current.empty()) {
        words.push_back(current);
      }
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) {
    words.push_back(current);
  }
  return words;
}
