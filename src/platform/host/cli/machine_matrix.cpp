// The --matrix table: each built-in machine runs in a child process of its own.
#include "platform/host/cli/machine_matrix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hal/start_up_texts.h"
#include "platform/host/cli/child_process.h"
#include "platform/host/cli/host_run.h"
#include "platform/host/cli/machine_list.h"
#include "platform/host/cli/text_fill.h"
#include "platform/host/console/host_console.h"
#include "platform/host/console/write_all.h"
#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/profile_loader.h"

namespace {

// What a full variable-mode run asks for.
const std::vector<std::string> EveryFinding = {"VIDEO", "+SYS",  "+CPU", "+VER",
                                               "+KBD",  "+TENV", "+ENV"};

struct Variable {
  std::string Name;
  std::string Value;
};

struct MatrixRow {
  std::string Machine;
  std::string Exit;
  std::vector<Variable> Variables;
  std::string Note;
  bool Refused = false;  // ZEMBRIX.COM would not report what the row shows
};

constexpr char RefusedNote[] = "refused: no 80386";
constexpr char RefusedLegend[] =
    "In parentheses: what the classification gives on a processor older than the 80386, where "
    "ZEMBRIX.COM only says \"" OLD_PROCESSOR_MESSAGE "\" and exits with 0.";
// The note shows this much of what ZEMBRIX printed, in whole lines.
constexpr size_t NoteRoom = 100;
constexpr char UnansweredLegend[] =
    "Exit 130: a question (the monitor type of +P) that no key answered; keys piped in answer it "
    "on every machine: printf M | zembrix --matrix ...";
constexpr size_t LargestKeys = 4096;
constexpr int KeyWaitMs = 500;
constexpr size_t BlockWidth = 79;
constexpr size_t BlockIndent = 4;

std::vector<std::string> ShellEntries(const SimulatedPc& pc) {
  ShellBlock block = BatchShellBlock(pc);
  return block.Segment == 0 ? std::vector<std::string>{} : ReadEnvironmentEntries(pc, block);
}

// What the child sends back at its exit: the entries that were not there before.
int ResultPipe = -1;
std::set<std::string> EntriesBefore;

void SendNewEntries() {
  std::string text;
  for (const std::string& entry : ShellEntries(CurrentPc())) {
    if (EntriesBefore.count(entry) == 0) {
      text += entry + '\n';
    }
  }
  WriteAll(ResultPipe, text.data(), text.size());
}

// The child: alone in a session of its own, so that no terminal is found and
// no key is waited for; its keys are those piped in (`keys`), what it prints,
// on either output, goes to `printed`.
[[noreturn]] void RunChild(std::unique_ptr<SimulatedPc> pc,
                           const std::vector<std::string>& arguments, bool classifyAnyCpu, int pipe,
                           int printed, int keys) {
  setsid();
  dup2(keys, STDIN_FILENO);
  dup2(printed, STDOUT_FILENO);
  dup2(printed, STDERR_FILENO);
  ResultPipe = pipe;
  (void)CurrentPc();  // made before the handler, so destroyed after it
  std::atexit(SendNewEntries);
  RunOn(std::move(pc), TailOfArguments(arguments), classifyAnyCpu);
}

// What ZEMBRIX printed, as a note: its lines without the empty ones and the
// environment's entries (the columns show those), CR LF cut; a long output
// gives its first lines and how many more it had.
std::string PrintedNote(const std::string& printed) {
  std::vector<std::string> lines;
  std::istringstream text(printed);
  for (std::string line; std::getline(text, line);) {
    size_t first = line.find_first_not_of(" \r");
    size_t last = line.find_last_not_of(" \r");
    line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
    size_t equals = line.find('=');
    bool entry = equals != std::string::npos && equals > 0 &&
                 line.find(' ') > equals;  // NAME=value, as DEBUG lists them
    if (!line.empty() && !entry) {
      lines.push_back(line);
    }
  }
  std::string note;
  size_t shown = 0;
  for (; shown < lines.size(); ++shown) {
    size_t more = (note.empty() ? 0 : 2) + lines[shown].size();
    if (!note.empty() && note.size() + more > NoteRoom) {
      break;
    }
    note += (note.empty() ? "" : "; ") + lines[shown];
  }
  if (shown < lines.size()) {
    note += "; and " + std::to_string(lines.size() - shown) + " lines more";
  }
  return note;
}

std::string Joined(const std::string& first, const std::string& second) {
  return first.empty() || second.empty() ? first + second : first + "; " + second;
}

std::string ReadFile(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) {
    return std::to_string(WEXITSTATUS(status));
  }
  return WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "?";
}

// The keys piped in, which every run gets the same: once standard input has
// ended, or nothing came for a while, as a run without a terminal reads them.
// None from a terminal: nobody answers forty machines' questions there.
std::string PipedKeys() {
  std::string keys;
  if (isatty(STDIN_FILENO) != 0) {
    return keys;
  }
  char buffer[512];
  while (keys.size() < LargestKeys) {
    pollfd waiting = {STDIN_FILENO, POLLIN, 0};
    if (poll(&waiting, 1, KeyWaitMs) <= 0) {
      break;
    }
    ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
    if (got <= 0) {
      break;
    }
    keys.append(buffer, static_cast<size_t>(got));
  }
  keys.resize(std::min(keys.size(), LargestKeys));
  return keys;
}

// A pipe that holds the keys and is closed for writing: the child's standard input.
int KeysInput(const std::string& keys) {
  int ends[2];
  if (pipe(ends) != 0) {
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
  }
  WriteAll(ends[1], keys.data(), keys.size());  // LargestKeys fits a pipe's buffer
  close(ends[1]);
  return ends[0];
}

MatrixRow RunMachine(const BuiltinProfile& profile, const std::vector<std::string>& arguments,
                     bool classifyAnyCpu, const std::string& keys) {
  MatrixRow row{std::string(profile.Name), "", {}, ""};
  std::string error;
  std::unique_ptr<SimulatedPc> pc = LoadMachine(profile.Name, error);
  if (pc == nullptr) {
    row.Note = error;
    return row;
  }
  if (pc->Kind() < CpuKind::I80386) {
    row.Refused = !classifyAnyCpu;
    row.Note = row.Refused ? RefusedNote : "processor older than the 80386";
  }
  std::vector<std::string> before = ShellEntries(*pc);
  EntriesBefore = std::set<std::string>(before.begin(), before.end());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> printed(std::tmpfile(), std::fclose);
  if (printed == nullptr) {
    row.Note = "no pipe or temporary file";
    return row;
  }
  int keysInput = KeysInput(keys);
  ChildRun run = RunInChild([&](int pipe) {
    // An older processor is classified all the same, and the row marked.
    RunChild(std::move(pc), arguments, true, pipe, fileno(printed.get()), keysInput);
  });
  close(keysInput);
  if (!run.Piped || !run.Ran) {
    row.Note = run.Piped ? "could not run" : "no pipe or temporary file";
    return row;
  }
  row.Exit = ExitText(run.Status);
  std::string note = PrintedNote(ReadFile(printed.get()));
  row.Note = Joined(row.Note, row.Refused && !note.empty() ? "(" + note + ")" : note);
  std::istringstream lines(run.Received);
  for (std::string line; std::getline(lines, line);) {
    size_t equals = line.find('=');
    row.Variables.push_back(
        {line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1)});
  }
  return row;
}

// Every row's variables in their own order: a name new to the columns goes
// just after the one that came before it in its row.
std::vector<std::string> Columns(const std::vector<MatrixRow>& rows) {
  std::vector<std::string> columns;
  for (const MatrixRow& row : rows) {
    auto place = columns.begin();
    for (const Variable& variable : row.Variables) {
      auto found = std::find(columns.begin(), columns.end(), variable.Name);
      place = found != columns.end() ? found + 1 : columns.insert(place, variable.Name) + 1;
    }
  }
  return columns;
}

std::string Cell(const std::string& text) {
  std::string cell;
  for (char c : text) {
    cell += c == '|' ? "\\|" : std::string(1, c);
  }
  return cell;
}

void PrintTable(const std::vector<std::vector<std::string>>& table) {
  std::vector<size_t> widths;
  for (const auto& line : table) {
    widths.resize(std::max(widths.size(), line.size()));
    for (size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max({widths[i], line[i].size(), size_t{3}});
    }
  }
  auto print = [&](const std::vector<std::string>& line) {
    std::string text = "|";
    for (size_t i = 0; i < widths.size(); ++i) {
      std::string cell = i < line.size() ? line[i] : "";
      text += ' ' + cell + std::string(widths[i] - cell.size(), ' ') + " |";
    }
    std::printf("%s\n", text.c_str());
  };
  print(table.front());
  std::vector<std::string> rule(widths.size());
  std::transform(widths.begin(), widths.end(), rule.begin(),
                 [](size_t width) { return std::string(width, '-'); });
  print(rule);
  for (size_t i = 1; i < table.size(); ++i) {
    print(table[i]);
  }
}

// What a row shows of a value: in parentheses when ZEMBRIX.COM would not report it.
std::string Shown(const MatrixRow& row, const std::string& text) {
  return row.Refused && !text.empty() ? "(" + text + ")" : text;
}

void PrintMarkdown(const std::vector<MatrixRow>& rows) {
  std::vector<std::string> columns = Columns(rows);
  bool notes =
      std::any_of(rows.begin(), rows.end(), [](const MatrixRow& row) { return !row.Note.empty(); });
  std::vector<std::vector<std::string>> table;
  table.push_back({"machine", "exit"});
  table.front().insert(table.front().end(), columns.begin(), columns.end());
  if (notes) {
    table.front().push_back("note");
  }
  for (const MatrixRow& row : rows) {
    std::vector<std::string> line = {row.Machine, Shown(row, row.Exit)};
    for (const std::string& column : columns) {
      auto found = std::find_if(row.Variables.begin(), row.Variables.end(),
                                [&](const Variable& v) { return v.Name == column; });
      line.push_back(found != row.Variables.end() ? Shown(row, Cell(found->Value)) : "");
    }
    if (notes) {
      line.push_back(Cell(row.Note));
    }
    table.push_back(line);
  }
  PrintTable(table);
}

// For a terminal: a block per machine within 80 columns, the machine and its
// exit code on a line, then its variables and its note, filled.
void PrintBlocks(const std::vector<MatrixRow>& rows) {
  std::string out;
  for (const MatrixRow& row : rows) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "x" + std::string.
    out.append(row.Machine).append("  exit ");
    out.append(row.Exit.empty() ? "-" : Shown(row, row.Exit)).push_back('\n');
    std::string variables;
    for (const Variable& variable : row.Variables) {
      if (!variables.empty()) {
        variables.push_back(' ');
      }
      variables.append(Shown(row, variable.Name + "=" + variable.Value));
    }
    for (const std::string& text : {variables, row.Note}) {
      if (!text.empty()) {
        out.append(BlockIndent, ' ');
        FillText(out, text, BlockIndent, BlockIndent, BlockWidth);
      }
    }
  }
  std::fputs(out.c_str(), stdout);
}

}  // namespace

int PrintMachineMatrix(const std::vector<std::string>& arguments, bool classifyAnyCpu) {
  const std::vector<std::string>& run = arguments.empty() ? EveryFinding : arguments;
  std::string keys = PipedKeys();
  std::vector<MatrixRow> rows;
  for (const BuiltinProfile* profile : ProfilesByFamily()) {
    rows.push_back(RunMachine(*profile, run, classifyAnyCpu, keys));
  }
  bool terminal = isatty(STDOUT_FILENO) != 0;
  if (terminal) {
    PrintBlocks(rows);
  } else {
    PrintMarkdown(rows);
  }
  // Below the table a line each; on a terminal, filled as the blocks are.
  auto legend = [&](const char* text) {
    std::string out = "\n";
    if (terminal) {
      FillText(out, text, 0, 0, BlockWidth);
    } else {
      out += std::string(text) + '\n';
    }
    std::fputs(out.c_str(), stdout);
  };
  if (std::any_of(rows.begin(), rows.end(), [](const MatrixRow& row) { return row.Refused; })) {
    legend(RefusedLegend);
  }
  if (std::any_of(rows.begin(), rows.end(),
                  [](const MatrixRow& row) { return row.Exit == std::to_string(BreakExitCode); })) {
    legend(UnansweredLegend);
  }
  return 0;
}
