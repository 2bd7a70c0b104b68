#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/options.h"

namespace {

std::vector<std::string> CurrentArguments;

uint8_t CountArguments() { return static_cast<uint8_t>(CurrentArguments.size()); }
void ReadArgument(uint8_t index, LongText& text) {
  const std::string& argument = CurrentArguments[index - 1];
  text.Assign(TextView(argument.data(), static_cast<uint16_t>(argument.size())));
}
constexpr ArgumentSource TestArguments = {&CountArguments, &ReadArgument};

OptionSet Parse(std::vector<std::string> arguments) {
  CurrentArguments = std::move(arguments);
  OptionSet options = {};
  ParseOptions(options, TestArguments);
  return options;
}

std::string Leftover(const OptionSet& options) {
  return std::string(options.CommandText.Data(), options.CommandText.Length());
}

TEST(ParseOptions, VideoWithSystemKeepsName) {
  OptionSet options = Parse({"VIDEO", "+SYS"});
  EXPECT_EQ(Leftover(options), "VIDEO");
  EXPECT_EQ(options.SystemWanted, 1);
  EXPECT_EQ(options.VideoWanted, 1);
  EXPECT_EQ(options.RowColWanted, 1);
}

}  // namespace
