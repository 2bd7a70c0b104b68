/*
 * Sends raw bytes through a pipe and checks the keys that KeyInput and StreamConsole make of them.
 * KeyInput gets the pipe's reading end directly; StreamConsole reads stdin, so its fixture puts
 * the pipe there and restores stdin afterwards. An extended key takes two reads, 0 and then the
 * scan code.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/text_file.h"
#include "platform/host/console/key_input.h"
#include "platform/host/console/stream_console.h"

namespace {

using Kind = KeyInput::Read::Kind;

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(Ends), 0); }
  ~Pipe() {
    CloseWriter();
    close(Ends[0]);
  }
  int Reader() const { return Ends[0]; }
  void Send(const std::string& bytes) {
    EXPECT_EQ(write(Ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Ends the input for the reader. The -1 lets a test close early: the destructor's second call
  // then does nothing.
  void CloseWriter() {
    if (Ends[1] >= 0) {
      close(Ends[1]);
      Ends[1] = -1;
    }
  }

 private:
  int Ends[2] = {-1, -1};
};

TEST(KeyInput, ReadsExtendedKeysAsZeroThenScanCodeThatIsWaiting) {
  Pipe keys;
  keys.Send("\x1b[Bx\x1b");
  KeyInput input(keys.Reader());
  EXPECT_EQ(input.Next(0).Value, 0);
  EXPECT_TRUE(input.ScanCodePending());
  EXPECT_TRUE(input.KeyReady());
  EXPECT_EQ(input.Next(0).Value, 0x50);
  EXPECT_EQ(input.Next(0).Value, 'x');
  // Nothing follows the Esc in time, the writer still open: it is the Esc key.
  KeyInput::Read esc = input.Next(0);
  EXPECT_EQ(esc.What, Kind::Key);
  EXPECT_EQ(esc.Value, 27);
  EXPECT_EQ(input.Next(0).What, Kind::NoInput);
  keys.CloseWriter();
  EXPECT_EQ(input.Next(-1).What, Kind::NoInput);
}

TEST(KeyInput, CtrlCIsABreakAndUnknownSequencesAreNoKey) {
  Pipe keys;
  // The sequence is dropped whole, so no key is ready although bytes have come.
  keys.Send("\x1b[200~");
  KeyInput input(keys.Reader());
  EXPECT_FALSE(input.KeyReady());
  keys.Send("\x03");
  EXPECT_TRUE(input.KeyReady());
  EXPECT_EQ(input.Next(0).What, Kind::Break);
}

// The stream console reads stdin: the tests put a pipe there.
class StreamConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // dup2 closes what descriptor 0 held, so a duplicate keeps the real stdin for TearDown.
    SavedStdin = dup(STDIN_FILENO);
    ASSERT_EQ(dup2(Keys.Reader(), STDIN_FILENO), STDIN_FILENO);
    for (TextFile* file : {&StdOutput, &CrtOut}) {
      if (!file->IsOpen()) {
        file->Open();
      }
    }
  }
  void TearDown() override {
    dup2(SavedStdin, STDIN_FILENO);
    close(SavedStdin);
  }
  Pipe Keys;
  int SavedStdin = -1;
};

TEST_F(StreamConsoleTest, TakesKeysFromStdinThenEnterAfterOutputThenBreaks) {
  Keys.Send("s\x1b[A");
  Keys.CloseWriter();
  StreamConsole console;
  // The bytes waiting in the pipe do not count as a key here; the scan code left over from cursor
  // up does, further down.
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKey(), 's');
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKey(), 0x48);
  // Input has ended; a pause after output goes on with Enter...
  ASSERT_TRUE(console.Write(OutputStream::Crt, "bar", 3));
  EXPECT_EQ(console.ReadKey(), 13);
  ASSERT_TRUE(console.Write(OutputStream::Crt, "bar", 3));
  EXPECT_EQ(console.ReadKey(), 13);
  // ...and a read that asks again with nothing written in between breaks.
  EXPECT_EXIT(console.ReadKey(), ::testing::ExitedWithCode(130), "\\^C");
}

TEST_F(StreamConsoleTest, CtrlCFromStdinBreaks) {
  Keys.Send("\x03");
  StreamConsole console;
  // 130 is 128 plus SIGINT's number 2, the shell's code for a program ended by Ctrl-C. The read
  // runs in a child process, so the exit does not end the tests.
  EXPECT_EXIT(console.ReadKey(), ::testing::ExitedWithCode(130), "\\^C");
}

}  // namespace
