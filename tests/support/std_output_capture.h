// Captures what the core writes to the standard Output: the host console
// writes it to descriptor 1, which is pointed at a temporary file meanwhile.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/text_file.h"

class StdOutputCapture {
 public:
  StdOutputCapture() {
    if (!StdOutput.IsOpen()) {
      StdOutput.Open();
    }
    std::fflush(stdout);
    File = std::tmpfile();
    Saved = dup(STDOUT_FILENO);
    dup2(fileno(File), STDOUT_FILENO);
  }
  StdOutputCapture(const StdOutputCapture&) = delete;
  StdOutputCapture& operator=(const StdOutputCapture&) = delete;
  ~StdOutputCapture() { Finish(); }

  // Restores descriptor 1 and returns what was written since the start.
  std::string Finish() {
    if (File == nullptr) {
      return Text;
    }
    std::fflush(stdout);
    dup2(Saved, STDOUT_FILENO);
    close(Saved);
    std::rewind(File);
    for (int c = std::fgetc(File); c != EOF; c = std::fgetc(File)) {
      Text += static_cast<char>(c);
    }
    std::fclose(File);
    File = nullptr;
    return Text;
  }

 private:
  std::FILE* File = nullptr;
  int Saved = -1;
  std::string Text;
};
