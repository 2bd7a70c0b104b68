/*
 * Checks how the host's arguments become a DOS command tail and how the core splits that tail into
 * words again. The first test runs the whole chain: install a machine, set the tail, read the
 * words back through ProcessServices. The second looks at the tail's bytes, its length and whether
 * it was cut.
 */
#include "platform/host/com/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hal/process_services.h"
#include "platform/host/cli/process_host.h"
#include "platform/host/sim/profile_loader.h"

namespace {

using Words = std::vector<std::string>;

// What the core reads of the host's arguments, through DOS's tail splitter.
Words WordsSeen(const Words& arguments) {
  std::string error;
  InstallPc(LoadMachine("dosbox-svga_s3", error));
  SetCommandTail(TailOfArguments(arguments));
  Words words;
  // Arguments count from 1, so the last one is at ArgumentCount() itself.
  for (uint8_t i = 1; i <= ProcessServices::ArgumentCount(); ++i) {
    LongText text;
    ProcessServices::Argument(i, text);
    words.emplace_back(text.Data(), text.Length());
  }
  return words;
}

TEST(CommandTail, TheCoreSplitsTheTailAsDosDoes) {
  struct Case {
    Words Arguments;
    Words Seen;
  };
  const std::string blanks(121, ' ');
  const Case cases[] = {
      {{}, {}},
      {{""}, {}},
      {{"   "}, {}},
      {{"\t"}, {}},
      {{"", "VIDEO", "", "+SYS"}, {"VIDEO", "+SYS"}},
      {{"VID\tEO"}, {"VID", "EO"}},
      {{"VI\rDEO", "+SYS"}, {"VI"}},
      {{"V\xE9\x81O"}, {"V\xE9\x81O"}},
      // " /? " and the blanks take 125 bytes: X is the 126th, the last passed.
      {{"/?", blanks + "X"}, {"/?", "X"}},
      {{"/?", " " + blanks + "X"}, {"/?"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordsSeen(c.Arguments), c.Seen) << testing::PrintToString(c.Arguments);
  }
}

TEST(CommandTail, ALongerLineGivesItsFirst126BytesAndTheCr) {
  for (size_t length : {125u, 126u, 127u, 200u}) {
    // The tail puts a blank before the argument, so length - 1 letters make a line of length
    // bytes. At 127, 126 are passed, the CR follows at index 126 and Cut() is true.
    CommandTail tail = TailOfArguments({std::string(length - 1, 'A')});
    size_t passed = std::min<size_t>(length, CommandTail::Longest);
    EXPECT_EQ(tail.Length, passed);
    EXPECT_EQ(tail.Bytes[0], ' ');
    EXPECT_EQ(tail.Bytes[passed - 1], 'A');
    EXPECT_EQ(tail.Bytes[passed], '\r');
    EXPECT_EQ(tail.Cut(), length > CommandTail::Longest);
    EXPECT_EQ(tail.LineLength, length);
  }
}

}  // namespace
