// The names close to one that was mistyped, for a message's "did you mean".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The candidates at most a few edits away from `word` (letter case, and "-"
// against "_", do not count), or that begin with it; the closest first, at
// most three, each once.
std::vector<std::string_view> CloseNames(std::string_view word,
                                         std::span<const std::string_view> candidates);

// ", did you mean A or B?" for those names; empty when there are none.
std::string DidYouMean(const std::vector<std::string_view>& names);
