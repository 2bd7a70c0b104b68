// The words of --help and of zembrix(1), one row per option, variable and
// exit status.
#include "platform/host/cli/host_help.h"

#include "hal/start_up_texts.h"

namespace {

// Holds the help text as constant tables and hands out views of them. Tables of paragraphs and
// tables of rows, each row a term with its explanation, are gathered by Sections, which alone
// fixes their order and place; the licence lines are handed out apart. Nothing is built at run
// time: the views point at literals and static arrays, which last as long as the program.
// Neighbouring literals join into one string, so a piece that continues needs its own space at the
// end, and only a comma starts a new paragraph.
constexpr std::string_view Description[] = {
    "Runs ZEMBRIX on a simulated PC, which a machine profile describes, and answers as "
    "ZEMBRIX.COM would on that machine. ZEMBRIX's own arguments follow the options; "
    "\"zembrix NP\" shows ZEMBRIX's own help.",
};

// The first text of a row is the option with its argument as it is typed, the second the
// explanation. The rows only describe, so a change in an option's behaviour has to be made here as
// well. The "see below" of --classify-any-cpu means the paragraph on the 80386 in AfterOptions,
// which therefore has to follow these rows.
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
     "shows in parentheses what the classification gives and ZEMBRIX.COM would not report. A "
     "Markdown table; on a terminal, a block per machine within 80 columns. Keys piped in go "
     "to every run (printf M | zembrix --matrix X +P answers the monitor question); without "
     "them a question ends its run with 130, which a line below the table explains"},
    {"--classify-any-cpu",
     "examine a machine whose processor is older than the 80386 as well "
     "(see below)"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and the licence and exit"},
};

// OLD_PROCESSOR_MESSAGE is joined to its neighbours while compiling, so that the help quotes the
// message word for word. It has to stay a macro that expands to a string literal; a constant
// variable would not join. The size limits, in contrast, are typed out as text and do not follow a
// change elsewhere.
constexpr std::string_view AfterOptions[] = {
    "A ZEMBRIX argument never begins with \"--\": one that does is taken for a misplaced "
    "option, unless \"--\" came before it.",
    "ZEMBRIX.COM needs an 80386: on an older processor it says \"" OLD_PROCESSOR_MESSAGE
    "\" and exits with 0, leaving the environment alone. On a profile with such a "
    "processor the host program does the same, so that it tells what a batch file there would "
    "see; --classify-any-cpu shows instead what the classification makes of that machine.",
    "ZEMBRIX's own output keeps DOS's line ends, CR LF, so that it is byte for byte what "
    "ZEMBRIX.COM writes; tr -d '\\r' strips them.",
    "A profile or a --com file that is no regular file (a folder, a device, a pipe) or larger "
    "than one can be (65,536 bytes for a profile, 65,278 for a .COM) is refused unread: one "
    "line and exit status 2. A machine or an option not known gets the close names (\"did you "
    "mean dosbox-svga_s3?\"). -h, -help and -? go to ZEMBRIX, as on DOS, where they name a "
    "variable; a line on standard error says that --help lists these options.",
};

// Stands before the example rows, because it explains why the first of them asks for --show-env:
// without it, a run that only sets variables would seem to have done nothing.
constexpr std::string_view ExamplesFirst[] = {
    "A run that only writes variables prints nothing, as on DOS: --show-env shows them.",
};

// Here the term is a whole command line. The second row reads its result with echo $?, since +E
// turns the exit status into the errorlevel; the rows with --show-env get theirs on standard
// error, apart from ZEMBRIX's own output.
constexpr HelpEntry Examples[] = {
    {"zembrix --show-env VIDEO +SYS +CPU",
     "a first run, on the default machine (DOSBox with an S3 SVGA card): the shell's variables "
     "afterwards on standard error, VIDEO=VGACOLOR, ROW, COL, SYS and CPU among them"},
    {"zembrix --machine=ibm-ps2-m80-16 +E +SYS; echo $?",
     "the errorlevel that a batch file on a PS/2 Model 80 gets for its system and processor: 15"},
    {"zembrix --matrix +E",
     "the display errorlevel on every built-in machine, a row each (on a terminal, a block "
     "each within 80 columns)"},
    {"zembrix --com=ZEMBRIX.COM --show-env VIDEO",
     "the real DOS program on the CPU emulator, on the same machine: the same variables"},
    {"zembrix", "ZEMBRIX's own reference screen, a page at a time, as on DOS"},
};

// Paragraphs only, with no rows. The 130 explained here is listed again in ExitStatus, whose row
// refers back with "see above", so this section has to come before that one.
constexpr std::string_view Keys[] = {
    "On a terminal ZEMBRIX reads its keys there. Without one, keys come from standard input: "
    "once it has ended, or nothing comes within half a second, a key read gives Enter, so the "
    "pager's pauses go on by themselves; a second such read with nothing written in between "
    "ends the run as Ctrl-C does, with exit status 130. That is the end of the monitor question "
    "of +P, which only M or S answers.",
    "On a terminal whose standard output goes to a file or a pipe (zembrix /? | grep Format), "
    "the pager does not wait, as man and git do not; the +P question still does. Under "
    "TERM=dumb no escape sequence is written (the bar is blanked out with spaces), and a "
    "NO_COLOR that is set and not empty drops the colours. ZEMBRIX.COM on DOS keeps its own "
    "ways: ZEMBRIX /? > FILE pauses there, and only NP does not.",
};

// The names are typed out here and again where they are read: env_out.cpp has its own literal for
// ZEMBRIX_ENV_OUT, so renaming it means changing both. That row also sums up a sequence there: the
// file is emptied first, checked before the run and filled by the exit hook, which is why a run
// that never reaches the hook leaves it empty. A variable set to an empty text counts there as not
// set.
constexpr HelpEntry Environment[] = {
    {"ZEMBRIX_MACHINE",
     "as --machine; the option wins when both are given, and a fault in what the variable "
     "names says ZEMBRIX_MACHINE"},
    {"ZEMBRIX_ENV_OUT",
     "a file that receives the variables that --show-env shows, one NAME=value a line, when "
     "ZEMBRIX has run to its end (whatever its exit status: 1, 101 to 103 and 130 too): a "
     "regular file is replaced as a whole, a device or a pipe written in place. Every other "
     "run (a bad option or machine, --help, --version, --list-machines, --matrix, a --com run "
     "the emulator stopped, a signal) leaves a regular file empty, so that no variables of an "
     "earlier run are read"},
    {"ZEMBRIX_COM_INSTRUCTIONS",
     "with --com, a file that receives the count of instructions the program executed"},
    {"ZEMBRIX_COM_STACK",
     "with --com, a file that receives how many bytes of its stack the program used"},
    {"ZEMBRIX_COM_MEMORY",
     "with --com, a file that receives the program's 64 KiB segment as the run left it"},
};

// The codes are text, so that ranges and 128+N fit in the same column. 1 and 2 repeat
// WriteFaultExit and UsageFaultExit of env_out.h and have to change with them. When the variables
// cannot be written, the exit hook puts 2 in place of ZEMBRIX's own code, even one given by +E.
// 141 follows the 128+N rule too: SIGPIPE is signal 13, and 128 + 13 = 141.
constexpr HelpEntry ExitStatus[] = {
    {"0",
     "ZEMBRIX ran; with +E the exit status is instead the errorlevel ZEMBRIX gives "
     "(0 to 255), which may equal any of the codes below"},
    {"1",
     "the host program's own output (--help, --version, --list-machines, --matrix) could not "
     "be written: \"write error\"; none of these runs ZEMBRIX, so after a run of ZEMBRIX "
     "(without +E) 1 is always its own \"Invalid variable name.\""},
    {"2",
     "a bad option or machine profile, a .COM or profile file that is no regular file or too "
     "large, or the shell's variables could not be written (ZEMBRIX_ENV_OUT, or standard error "
     "with --show-env): one line says which"},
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

// One paragraph, not a list of files. The folders are given as usual ones only, since the place
// depends on how the program was installed.
constexpr std::string_view SeeAlso[] = {
    "The manual of ZEMBRIX itself, ZEMBRI18.DOC, and README.md, installed in the "
    "documentation folder of zembrix (usually /usr/share/doc/zembrix or "
    "/usr/local/share/doc/zembrix).",
};

// Each row gives a title, a heading, the paragraphs before the entries, the entries, and the
// paragraphs after them; {} leaves a part empty, and DESCRIPTION has no heading text. The third
// and the fifth place both take paragraphs, so position alone decides whether a table comes before
// or after the rows. The order of the sections matters to the texts, which refer to each other
// with "see above" and "see below". A new table shows up only once it is named here.
constexpr HelpSection Sections[] = {
    {"DESCRIPTION", "", Description, {}, {}},
    {"OPTIONS",
     "Options, before ZEMBRIX's arguments (\"--\" ends them):",
     {},
     Options,
     AfterOptions},
    {"EXAMPLES", "Examples:", ExamplesFirst, Examples, {}},
    {"KEYS", "Keys:", Keys, {}, {}},
    {"ENVIRONMENT", "Environment:", {}, Environment, {}},
    {"EXIT STATUS", "Exit status:", {}, ExitStatus, {}},
    {"SEE ALSO", "See also:", SeeAlso, {}, {}},
};

// One element for each line, not for each paragraph as in the tables above. It is not part of
// Sections, because it belongs to --version.
constexpr std::string_view Licence[] = {
    "Copyright (c) 2026 the ZEMBRIX authors",
    "MIT License: see the file LICENSE that comes with it.",
    "This is free software: you are free to change and redistribute it.",
    "There is NO WARRANTY, to the extent permitted by law.",
};

}  // namespace

// The span takes its length from the array, so a section added to the table needs no count
// changed. The caller gets a view, not a copy, and has nothing to free.
std::span<const HelpSection> HelpSections() {
  return Sections;
}

// A view of static storage like HelpSections, valid for the whole run.
std::span<const std::string_view> LicenceLines() {
  return Licence;
}
