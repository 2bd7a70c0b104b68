// The words of --help and of zembrix(1), one row per option, variable and
// exit status.
#include "platform/host/cli/host_help.h"

#include "hal/start_up_texts.h"

namespace {

constexpr std::string_view Description[] = {
    "Runs ZEMBRIX on a simulated PC, which a machine profile describes, and answers as "
    "ZEMBRIX.COM would on that machine. ZEMBRIX's own arguments follow the options; "
    "\"zembrix NP\" shows ZEMBRIX's own help.",
};

constexpr HelpEntry Options[] = {
    {"--machine=NAME|FILE",
     "run on the built-in machine NAME, in any letter case (DOSBox's machine= names work too: "
     "svga_s3 is dosbox-svga_s3), or on the profile in FILE (a name with a \"/\" or ending in "
     ".toml is always a file); default dosbox-svga_s3"},
    {"--com=FILE",
     "run that build of ZEMBRIX.COM on a CPU emulator instead of the built-in core, on the same "
     "simulated machine (exit status 3 when the emulator stops it: a write outside its memory, a "
     "hang, HLT, an invalid opcode, a service or port the machine lacks; one line says which)"},
    {"--list-machines", "list the built-in machines, a line about each, by family and age"},
    {"--show-env",
     "after the run, write to standard error the variables of the shell that runs the batch "
     "file, one NAME=value a line: what its next line sees"},
    {"--matrix [ARGUMENT]...",
     "run the arguments on every built-in machine and print a table: the exit code, the "
     "variables each run wrote and what ZEMBRIX printed; by default every finding in variable "
     "mode: VIDEO +SYS +CPU +VER +KBD +TENV +ENV. On a processor older than the 80386 the row "
     "shows in parentheses what the classification gives and ZEMBRIX.COM would not report"},
    {"--classify-any-cpu",
     "examine a machine whose processor is older than the 80386 as well "
     "(see below)"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and the licence and exit"},
};

constexpr std::string_view AfterOptions[] = {
    "A ZEMBRIX argument never begins with \"--\": one that does is taken for a misplaced "
    "option, unless \"--\" came before it.",
    "ZEMBRIX.COM needs an 80386: on an older processor it says \"" OLD_PROCESSOR_MESSAGE
    "\" and exits with 0, leaving the environment alone. On a profile with such a "
    "processor the host program does the same, so that it tells what a batch file there would "
    "see; --classify-any-cpu shows instead what the classification makes of that machine.",
    "ZEMBRIX's own output keeps DOS's line ends, CR LF, so that it is byte for byte what "
    "ZEMBRIX.COM writes; tr -d '\\r' strips them.",
};

constexpr std::string_view Keys[] = {
    "On a terminal ZEMBRIX reads its keys there. Without one, keys come from standard input: "
    "once it has ended, or nothing comes within half a second, a key read gives Enter, so the "
    "pager's pauses go on by themselves; a second such read with nothing written in between "
    "ends the run as Ctrl-C does, with exit status 130. That is the end of the monitor question "
    "of +P, which only M or S answers.",
};

constexpr HelpEntry Environment[] = {
    {"ZEMBRIX_MACHINE", "as --machine; the option wins when both are given"},
    {"ZEMBRIX_ENV_OUT",
     "a file that receives, after the run, the variables that --show-env shows, one NAME=value "
     "a line"},
    {"ZEMBRIX_COM_INSTRUCTIONS",
     "with --com, a file that receives the count of instructions the program executed"},
};

constexpr HelpEntry ExitStatus[] = {
    {"0",
     "ZEMBRIX ran; with +E the exit status is instead the errorlevel ZEMBRIX gives "
     "(0 to 255), which may equal any of the codes below"},
    {"1",
     "the host program's own output (--help, --version, --list-machines, --matrix, "
     "--show-env) could not be written: \"write error\""},
    {"2", "a bad option or machine profile, or ZEMBRIX_ENV_OUT cannot be written"},
    {"3", "with --com, the emulator stopped ZEMBRIX.COM: one line says why"},
    {"101-103",
     "ZEMBRIX's own output could not be written or opened: its run-time error, "
     "reported on standard error"},
    {"130", "Ctrl-C, or no more keys to read (see above)"},
    {"141", "the reader of the output has gone, as for a program that SIGPIPE ends"},
    {"128+N",
     "ended by another signal N, as any program (SIGHUP 129, SIGTERM 143), the "
     "terminal set back first"},
};

constexpr std::string_view SeeAlso[] = {
    "The manual of ZEMBRIX itself, ZEMBRI18.DOC, and README.md, installed in the "
    "documentation folder of zembrix (usually /usr/share/doc/zembrix or "
    "/usr/local/share/doc/zembrix).",
};

constexpr HelpSection Sections[] = {
    {"DESCRIPTION", "", Description, {}, {}},
    {"OPTIONS",
     "Options, before ZEMBRIX's arguments (\"--\" ends them):",
     {},
     Options,
     AfterOptions},
    {"KEYS", "Keys:", Keys, {}, {}},
    {"ENVIRONMENT", "Environment:", {}, Environment, {}},
    {"EXIT STATUS", "Exit status:", {}, ExitStatus, {}},
    {"SEE ALSO", "See also:", SeeAlso, {}, {}},
};

constexpr std::string_view Licence[] = {
    "Copyright (c) 2026 the ZEMBRIX authors",
    "MIT License: see the file LICENSE that comes with it.",
    "This is free software: you are free to change and redistribute it.",
    "There is NO WARRANTY, to the extent permitted by law.",
};

}  // namespace

std::span<const HelpSection> HelpSections() {
  return Sections;
}

std::span<const std::string_view> LicenceLines() {
  return Licence;
}
