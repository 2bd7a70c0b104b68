// Writes the manual page zembrix(1) from the words of --help, at build time.
//   zembrix_man_page VERSION OUTPUT
#include <cstdio>
#include <fstream>

#include "platform/host/cli/host_help.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zembrix_man_page VERSION OUTPUT\n");
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << ManPage(argv[1]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "zembrix_man_page: %s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
