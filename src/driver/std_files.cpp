// The standard Output bound to the process's standard output, and closed.
#include "driver/std_files.h"

#include "console/text_file.h"

void BindStdFiles(bool open) {
  if (open) {
    StdOutput.Open();
  } else {
    StdOutput.Close();
  }
}
