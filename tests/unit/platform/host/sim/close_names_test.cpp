// The close names of a "did you mean": slips, not strangers.
#include <gtest/gtest.h>

#include "platform/host/sim/close_names.h"

namespace {

TEST(CloseNames, SlipsAndPrefixesButNotOtherWords) {
  constexpr std::string_view Names[] = {"--machine", "--matrix", "--help", "--com", "cga", "ega"};
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"--machien", {"--machine"}},         // two letters swapped: one slip
      {"--MACHINE", {"--machine"}},         // letter case is no slip
      {"--mat", {"--matrix"}},              // a beginning
      {"--ma", {"--machine", "--matrix"}},  // beginnings both, in their order
      {"--matrixx", {"--matrix"}},          // the closest only
      {"cg", {"cga"}},                      // one slip in a short word
      {"vga", {"cga", "ega"}},              // as close, in their order
      {"--", {}},                           // too short a beginning
      {"--frobnicate", {}},
  };
  for (const auto& [word, close] : cases) {
    EXPECT_EQ(CloseNames(word, Names), close) << word;
  }
}

TEST(CloseNames, AtMostThreeOnceEach) {
  constexpr std::string_view Names[] = {"ab1", "ab2", "ab3", "ab4", "ab1"};
  EXPECT_EQ(CloseNames("ab", Names), (std::vector<std::string_view>{"ab1", "ab2", "ab3"}));
}

TEST(CloseNames, DidYouMeanListsThemAsASentence) {
  EXPECT_EQ(DidYouMean({}), "");
  EXPECT_EQ(DidYouMean({"a"}), ", did you mean a?");
  EXPECT_EQ(DidYouMean({"a", "b"}), ", did you mean a or b?");
  EXPECT_EQ(DidYouMean({"a", "b", "c"}), ", did you mean a, b or c?");
}

}  // namespace
