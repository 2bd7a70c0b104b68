// Edit distance with transpositions (a mistyped pair of letters is one slip).
#include "platform/host/sim/close_names.h"

#include <algorithm>
#include <cctype>

namespace {

// Ranks the candidates by how few edits separate them from a typed word, then words the best ones
// as a question. CloseNames keeps only those that tie for the smallest distance within its limit,
// in the candidates' order. The names it returns are views into the caller's strings, which must
// outlive them; DidYouMean copies them into its text.
constexpr size_t MostShown = 3;
// Shorter than this, a prefix says little ("-" would name every option).
constexpr size_t ShortestPrefix = 3;

char Folded(char c) {
  return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Same(char a, char b) {
  return Folded(a) == Folded(b);
}

// d[i][j] holds the fewest edits that turn the first i characters of a into the first j of b.
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) {
    d[i][0] = i;
  }
  for (size_t j = 0; j <= b.size(); ++j) {
    d[0][j] = j;
  }
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = Same(a[i - 1], b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swapped pair extends the result from before both letters, so "hgih" against "high" costs
      // 1, not 2.
      if (i > 1 && j > 1 && Same(a[i - 1], b[j - 2]) && Same(a[i - 2], b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

bool BeginsWith(std::string_view name, std::string_view word) {
  // The length test must come first: it keeps std::equal from reading past the end of name.
  return word.size() >= ShortestPrefix && word.size() < name.size() &&
         std::equal(word.begin(), word.end(), name.begin(), Same);
}

}  // namespace

std::vector<std::string_view> CloseNames(std::string_view word,
                                         std::span<const std::string_view> candidates) {
  // One slip in a short word, about one in four in a longer one; a
  // beginning counts as one. Only the closest are named.
  size_t allowed = std::max<size_t>(1, word.size() / 4);
  std::vector<std::pair<size_t, std::string_view>> found;
  for (std::string_view name : candidates) {
    size_t distance = Distance(word, name);
    if (BeginsWith(name, word)) {
      // "env" is 8 edits from "environment"; capped at 1, it passes even the smallest limit.
      distance = std::min<size_t>(distance, 1);
    }
    if (distance <= allowed) {
      found.emplace_back(distance, name);
    }
  }
  // Pairs compare by distance first; the empty check avoids dereferencing end().
  size_t closest = found.empty() ? 0 : std::min_element(found.begin(), found.end())->first;
  std::erase_if(found, [&](const auto& entry) { return entry.first > closest; });
  std::vector<std::string_view> names;
  for (const auto& [distance, name] : found) {
    if (names.size() < MostShown && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

std::string DidYouMean(const std::vector<std::string_view>& names) {
  if (names.empty()) {
    return "";
  }
  std::string text = ", did you mean ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      // Three names read "A, B or C".
      text += i + 1 == names.size() ? " or " : ", ";
    }
    text += names[i];
  }
  return text + "?";
}
