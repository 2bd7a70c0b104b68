// The help screen's bar and the monitor question on the scripted console,
// whose keys can be typed ahead and whose cursor moves down the screen: the
// real ZEMBRIX.COM on the emulator makes the same console calls as the core.
// The core ends the process, so it runs in a child that reports at its exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hal/program.h"
#include "platform/host/cli/child_process.h"
#include "platform/host/cli/process_host.h"
#include "platform/host/com/com_runner.h"
#include "platform/host/sim/profile_loader.h"
#include "support/scripted_console.h"

namespace {

struct Seen {
  int ExitCode = -1;
  std::string Standard;
  std::vector<std::string> Calls;  // colours and reads left out, writes in a row joined
  std::vector<std::string> Reads;
};

// The runner sets colours only where the attribute of a character changes,
// the core at each change of its mind: the characters and moves must agree.
// A BIOS gives an extended key in one call, the host's console in two reads:
// the runner reads both at once, the core the second when it wants it. So the
// keys are held to their order, not to their place among the writes.
std::vector<std::string> CallsWithoutColours(const ScriptedConsole& console, bool reads) {
  std::vector<std::string> calls;
  for (const std::string& call : console.Calls()) {
    if (call.starts_with("color ") || call.starts_with("background ") ||
        call.starts_with("read ") != reads) {
      continue;
    }
    if (!calls.empty() && call.size() > 4 && calls.back().compare(0, 4, call, 0, 4) == 0 &&
        (call.starts_with("std ") || call.starts_with("crt "))) {
      calls.back() += call.substr(4);
    } else {
      calls.push_back(call);
    }
  }
  return calls;
}

ScriptedConsole* ChildConsole = nullptr;
int ChildPipe = -1;

void SendText(const std::string& text) {
  uint32_t size = static_cast<uint32_t>(text.size());
  if (write(ChildPipe, &size, sizeof(size)) != sizeof(size) ||
      write(ChildPipe, text.data(), size) != static_cast<ssize_t>(size)) {
    _exit(99);
  }
}

void ReportAtExit() {
  SendText(ChildConsole->StandardText());
  for (const std::string& call : CallsWithoutColours(*ChildConsole, true)) {
    SendText(call);
  }
  SendText("");  // ends the reads
  for (const std::string& call : CallsWithoutColours(*ChildConsole, false)) {
    SendText(call);
  }
}

// The next text that SendText framed, from `at` on.
bool ReceiveText(const std::string& received, size_t& at, std::string& text) {
  uint32_t size = 0;
  if (received.size() - at < sizeof(size)) {
    return false;
  }
  std::memcpy(&size, received.data() + at, sizeof(size));
  at += sizeof(size);
  if (received.size() - at < size) {
    return false;
  }
  text = received.substr(at, size);
  at += size;
  return true;
}

Seen RunCore(const std::string& machine, const std::vector<std::string>& arguments,
             const std::vector<ScriptedKey>& keys) {
  ChildRun run = RunInChild([&](int pipe) {
    ChildPipe = pipe;
    std::string error;
    InstallPc(LoadMachine(machine, error));
    ChildConsole = new ScriptedConsole(keys);  // outlives the exit, which reports it
    ChildConsole->AllowKeysLeft();
    std::atexit(ReportAtExit);
    SetCommandTail(TailOfArguments(arguments));
    RunZembrix();
  });
  EXPECT_TRUE(run.Piped && run.Ran);
  Seen seen;
  size_t at = 0;
  ReceiveText(run.Received, at, seen.Standard);
  for (std::string call; ReceiveText(run.Received, at, call) && !call.empty();) {
    seen.Reads.push_back(call);
  }
  for (std::string call; ReceiveText(run.Received, at, call);) {
    seen.Calls.push_back(call);
  }
  seen.ExitCode = WIFEXITED(run.Status) ? WEXITSTATUS(run.Status) : -1;
  return seen;
}

Seen RunBinary(const std::string& machine, const std::vector<std::string>& arguments,
               const std::vector<ScriptedKey>& keys) {
  std::string error;
  InstallPc(LoadMachine(machine, error));
  ScriptedConsole console(keys);
  console.AllowKeysLeft();
  ComImage image = ReadComFile(ZEMBRIX_COM_PATH, error);
  LoadedProgram program;
  EXPECT_TRUE(LoadComProgram(CurrentPc(), image, TailOfArguments(arguments), program, error))
      << error;
  ComRunner runner;
  ComOutcome outcome = runner.Run(CurrentPc(), program, MasterShellBlock(CurrentPc()));
  EXPECT_TRUE(outcome.Exited) << outcome.Fault;
  return {outcome.ExitCode, console.StandardText(), CallsWithoutColours(console, false),
          CallsWithoutColours(console, true)};
}

TEST(TypedAheadTest, TheBinaryMakesTheCoresConsoleCalls) {
  using Key = ScriptedKey;
  struct Case {
    const char* What;
    const char* Machine;
    std::vector<std::string> Arguments;
    std::vector<ScriptedKey> Keys;
  };
  const Case cases[] = {
      {"a key typed before the help starts, then Esc at the bar",
       "dosbox-svga_s3",
       {},
       {Key::Plain('x').PressedAfter(0), Key::Plain(27)}},
      {"stops at the bar on page after page, arrows and keys",
       "ibm-ps2-m80-16",
       {},
       {Key::Plain(' '), Key::Extended(0x50), Key::Plain('a').PressedAfter(30), Key::Plain('b'),
        Key::Extended(0x48).PressedAfter(40), Key::Plain(13), Key::Plain(27)}},
      {"NP with keys typed: no pause", "dosbox-svga_s3", {"NP"}, {Key::Plain('q').PressedAfter(0)}},
      {"the monitor question, a wrong answer first",
       "dosbox-cga",
       {"VIDEO", "+P"},
       {Key::Plain('x'), Key::Plain('s')}},
  };
  for (const Case& c : cases) {
    Seen core = RunCore(c.Machine, c.Arguments, c.Keys);
    Seen binary = RunBinary(c.Machine, c.Arguments, c.Keys);
    EXPECT_EQ(binary.ExitCode, core.ExitCode) << c.What;
    EXPECT_EQ(binary.Standard, core.Standard) << c.What;
    EXPECT_EQ(binary.Calls, core.Calls) << c.What;
    EXPECT_EQ(binary.Reads, core.Reads) << c.What;
    EXPECT_FALSE(core.Calls.empty()) << c.What;
  }
}

}  // namespace
