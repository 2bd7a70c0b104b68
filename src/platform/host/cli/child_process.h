// A run in a child process, for what has to end by exiting (the core's run
// does): the child reports back through a pipe, the parent reads it all.
#pragma once

#include <functional>
#include <string>

struct ChildRun {
  bool Piped = false;  // false: no pipe could be made, and nothing ran
  bool Ran = false;    // false: no child, or it could not be waited for
  int Status = 0;      // as waitpid gives it
  std::string Received;
};

// Runs body in a child with the pipe's writing end; body does not return
// (when it does, the child exits with 127). Waits for the child and returns
// what it wrote to the pipe, to the end.
ChildRun RunInChild(const std::function<void(int pipe)>& body);
