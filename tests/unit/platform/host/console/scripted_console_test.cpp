/*
 * Checks the scripted console that stands in for the real one: while it exists, ConsoleServices
 * takes keys from its script and leaves the written text with it. The script must be used up
 * exactly, since a read too many and a key left over both end the process.
 */
#include <gtest/gtest.h>

#include "hal/console_services.h"
#include "support/scripted_console.h"

namespace {

TEST(ScriptedConsole, ExtendedKeyIsTwoReadsWithTheScanCodeWaiting) {
  ScriptedConsole console({ScriptedKey::Extended(0x48), ScriptedKey::Plain('y')});
  EXPECT_FALSE(ConsoleServices::KeyWaiting());
  EXPECT_EQ(ConsoleServices::ReadKey(), 0);
  EXPECT_TRUE(ConsoleServices::KeyWaiting());
  EXPECT_EQ(ConsoleServices::ReadKey(), 0x48);
  EXPECT_FALSE(ConsoleServices::KeyWaiting());
  EXPECT_EQ(ConsoleServices::ReadKey(), 'y');
}

TEST(ScriptedConsole, KeyIsWaitingOnceItsLinesAreWritten) {
  // Two lines, one to each stream, are not enough to make the key wait; the third is.
  ScriptedConsole console({ScriptedKey::Plain('k').PressedAfter(2)});
  ConsoleServices::WriteOutput(OutputStream::Standard, "a\r\n", 3);
  ConsoleServices::WriteOutput(OutputStream::Crt, "b\r\n", 3);
  EXPECT_FALSE(ConsoleServices::KeyWaiting());
  ConsoleServices::WriteOutput(OutputStream::Standard, "c\r\n", 3);
  EXPECT_TRUE(ConsoleServices::KeyWaiting());
  EXPECT_EQ(ConsoleServices::ReadKey(), 'k');
  EXPECT_EQ(console.StandardText(), "a\r\nc\r\n");
  EXPECT_EQ(console.CrtText(), "b\r\n");
  EXPECT_EQ(console.CursorRow(), 4);
}

TEST(ScriptedConsole, FailedWritesReportFalse) {
  ScriptedConsole console;
  console.FailWrites(OutputStream::Standard);
  // The failure is set for one stream, so the other still takes text.
  EXPECT_FALSE(ConsoleServices::WriteOutput(OutputStream::Standard, "x", 1));
  EXPECT_TRUE(ConsoleServices::WriteOutput(OutputStream::Crt, "x", 1));
}

TEST(ScriptedConsoleDeathTest, ReadingMoreKeysThanScriptedFails) {
  EXPECT_DEATH(
      {
        ScriptedConsole console({ScriptedKey::Plain('a')});
        ConsoleServices::ReadKey();
        ConsoleServices::ReadKey();
      },
      "key read 2, but only 1 scripted");
}

TEST(ScriptedConsoleDeathTest, KeysNeverReadFail) {
  // The console is destroyed at the end of the block with its key unread. The message is matched
  // as a regular expression, hence the escaped parentheses.
  EXPECT_DEATH({ ScriptedConsole console({ScriptedKey::Plain('a')}); },
               "1 scripted key\\(s\\) never read");
}

}  // namespace
