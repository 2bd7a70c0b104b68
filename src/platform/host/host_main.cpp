// The host program: the core on a simulated PC.
#include <string>
#include <vector>

#include "driver/main_program.h"
#include "platform/host/process_host.h"

int main(int argc, char** argv) {
  SetHostArguments(std::vector<std::string>(argv + 1, argv + argc));
  RunZembrix();
}
