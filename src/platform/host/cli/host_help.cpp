#include "platform/host/cli/host_help.h"

#include <cstdio>

#ifndef ZEMBRIX_VERSION
#error "the build gives the project's version"
#endif

namespace {

constexpr char HelpText[] = R"(Usage: zembrix [OPTION]... [--] [ZEMBRIX ARGUMENT]...
Runs ZEMBRIX on a simulated PC, which a machine profile describes, and answers
as ZEMBRIX.COM would on that machine. ZEMBRIX's own arguments follow the
options; "zembrix NP" shows ZEMBRIX's own help.

Options, before ZEMBRIX's arguments ("--" ends them):
  --machine=NAME|FILE  run on the built-in machine NAME, in any letter case
                       (DOSBox's machine= names work too: svga_s3 is
                       dosbox-svga_s3), or on the profile in FILE (a name
                       with a "/" or ending in .toml is always a file);
                       default dosbox-svga_s3
  --com=FILE           run that build of ZEMBRIX.COM on a CPU emulator instead
                       of the built-in core, on the same simulated machine
                       (exit status 3 when the emulator stops it: a write
                       outside its memory, a hang, HLT, an invalid opcode,
                       a service or port the machine lacks; one line says which)
  --list-machines      list the built-in machines, a line about each
  --show-env           after the run, write the master environment's entries
                       to standard error, one NAME=value a line
  --matrix [ARGUMENT]...
                       run the arguments on every built-in machine and print
                       a table: the exit code and the variables each run
                       wrote; by default every finding in variable mode:
                       VIDEO +SYS +CPU +VER +KBD +TENV +ENV
  --classify-any-cpu   examine a machine whose processor is older than the
                       80386 as well (see below)
  --help               show this help and exit
  --version            show the version and exit

ZEMBRIX.COM needs an 80386: on an older processor it says "ZEMBRIX needs an
80386 or later processor." and exits with 0, leaving the environment alone.
On a profile with such a processor the host program does the same, so that it
tells what a batch file there would see; --classify-any-cpu shows instead what
the classification makes of that machine.

Environment:
  ZEMBRIX_MACHINE  as --machine; the option wins when both are given
  ZEMBRIX_ENV_OUT  a file that receives the master environment's entries
                   after the run, one NAME=value a line
  ZEMBRIX_COM_INSTRUCTIONS  with --com, a file that receives the count of
                   instructions the program executed

Exit status: ZEMBRIX's own (the errorlevel with +E, else 0); 2 for a bad
option or machine profile; 141 when the reader of the output has gone, as
for a program that SIGPIPE ends.
)";

}  // namespace

void PrintHostHelp() {
  std::fputs(HelpText, stdout);
}

void PrintHostVersion() {
  std::printf("zembrix %s\n", ZEMBRIX_VERSION);
}
