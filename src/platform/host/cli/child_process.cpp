// A child process with a pipe back, read to its end before the child is waited for.
#include "platform/host/cli/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int BodyReturned = 127;

std::string ReadToEnd(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(descriptor, buffer, sizeof(buffer));
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

}  // namespace

ChildRun RunInChild(const std::function<void(int pipe)>& body) {
  ChildRun run;
  int ends[2];
  if (pipe(ends) != 0) {
    return run;
  }
  run.Piped = true;
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    body(ends[1]);
    _exit(BodyReturned);
  }
  close(ends[1]);
  run.Received = ReadToEnd(ends[0]);
  close(ends[0]);
  run.Ran = child > 0 && waitpid(child, &run.Status, 0) == child;
  return run;
}
