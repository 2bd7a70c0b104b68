// The manual ZEMBRI18.DOC against the program: its charts are parsed row by
// row and each row is checked against the code's tables or the classification
// itself, both ways, and every message the program can print must stand in
// the manual word for word. A value changed on one side fails until the
// other follows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/option_set.h"
#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "classify/display_tables.h"
#include "console/help_lines.h"
#include "console/text_file.h"
#include "driver/options.h"
#include "driver/publication.h"
#include "hal/pc_facts.h"
#include "platform/host/sim/dos_memory.h"
#include "platform/host/sim/simulated_pc.h"
#include "probe/probe_state.h"
#include "probe/system_probe.h"
#include "support/scripted_arguments.h"
#include "support/std_output_capture.h"

namespace {

using Lines = std::vector<std::string>;

// The manual as a DOS text file: lines end in CR LF.
struct Manual {
  std::string Bytes;
  Lines Text;
};

const Manual& TheManual() {
  static const Manual manual = [] {
    Manual loaded;
    std::ifstream file(ZEMBRIX_MANUAL_PATH, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    loaded.Bytes = bytes.str();
    std::string line;
    for (char c : loaded.Bytes) {
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r') {
          line.pop_back();
        }
        loaded.Text.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) {
      loaded.Text.push_back(line);
    }
    return loaded;
  }();
  return manual;
}

std::string Str(const ResultText& text) {
  return std::string(text.Data(), text.Length());
}

// The row lines of the chart whose heading line holds `heading` and
// "| ERRORLEVEL": the lines after its rule line up to the next empty line.
// A row starts with a quote; a line that starts with a blank continues the
// description of the row above. Anything else is a malformed chart.
Lines ChartRows(const std::string& heading) {
  const Lines& text = TheManual().Text;
  size_t at = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].find(heading) != std::string::npos &&
        text[i].find("| ERRORLEVEL") != std::string::npos) {
      EXPECT_EQ(at, text.size()) << "two charts headed " << heading;
      at = i;
    }
  }
  if (at == text.size()) {
    ADD_FAILURE() << "no chart headed " << heading;
    return {};
  }
  while (at < text.size() && text[at].rfind("---", 0) != 0) {
    ++at;
  }
  Lines rows;
  for (++at; at < text.size() && !text[at].empty(); ++at) {
    if (text[at][0] == '"') {
      rows.push_back(text[at]);
    } else if (text[at][0] != ' ') {
      ADD_FAILURE() << "neither a row nor a continuation in chart " << heading << ": " << text[at];
    }
  }
  EXPECT_FALSE(rows.empty()) << "chart " << heading << " has no rows";
  return rows;
}

std::smatch MatchRow(const std::string& row, const std::regex& pattern) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(row, match, pattern)) << "malformed row: " << row;
  return match;
}

// Leaves Options, ProbeState and the machine as it found them.
class ManualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedOptions = Options;
    SavedProbe = ProbeState;
    Options = {};
    ProbeState = {};
    InstallPc(std::make_unique<SimulatedPc>());
  }
  void TearDown() override {
    Options = SavedOptions;
    ProbeState = SavedProbe;
    InstallPc(std::make_unique<SimulatedPc>());
  }

 private:
  OptionSet SavedOptions;
  ProbeStateRecord SavedProbe;
};

TEST(ManualFile, IsAPrintableDosTextFile) {
  const Manual& manual = TheManual();
  ASSERT_FALSE(manual.Text.empty()) << "cannot read " << ZEMBRIX_MANUAL_PATH;
  ASSERT_EQ(manual.Bytes.back(), '\n') << "the last line has no line end";
  size_t number = 0;
  size_t at = 0;
  while (at < manual.Bytes.size()) {
    size_t end = manual.Bytes.find('\n', at);
    std::string line = manual.Bytes.substr(at, end - at);
    ++number;
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "line " << number << " lacks CR";
    line.pop_back();
    EXPECT_LE(line.size(), 80u) << "line " << number << " is wider than 80 columns";
    for (char c : line) {
      EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << number << " is not plain ASCII";
    }
    at = end + 1;
  }
}

// Video: the code's tables are the data; every (long, short, code) that any
// of them can give must be a chart row, and every row must be one of them.
// A file the reference screen sends the reader to, by a name with
// placeholders ("ZEMBRIxx.DOC"), is one the manual explains by that name.
TEST(ManualFile, ExplainsEveryFileNameOfTheReferenceScreen) {
  const std::regex name(R"re([A-Z][A-Za-z0-9]*\.DOC)re");
  std::set<std::string> named;
  for (const HelpSource::HelpRow& row : HelpSource::HelpLines) {
    std::string text(row.Text.Data, row.Text.Length);
    for (std::sregex_iterator at(text.begin(), text.end(), name), end; at != end; ++at) {
      named.insert(at->str());
    }
  }
  ASSERT_FALSE(named.empty());
  for (const std::string& file : named) {
    EXPECT_NE(TheManual().Bytes.find("\"" + file + "\""), std::string::npos)
        << "the manual never names " << file << " in quotes";
  }
}

TEST(ManualVideoChart, ListsExactlyTheValuesOfTheDisplayTables) {
  using Value = std::tuple<std::string, std::string, int>;
  std::set<Value> program;
  auto add = [&program](const DisplayRow& row) {
    TextView longName = DisplayName(row, false);
    TextView shortName = DisplayName(row, true);
    program.insert({std::string(longName.Data, longName.Length),
                    std::string(shortName.Data, shortName.Length), row.Code});
  };
  for (uint8_t i = 0; i < DccRowCount; ++i)
    add(DccRows[i]);
  for (uint8_t i = 0; i < Row3270Count; ++i)
    add(Rows3270[i]);
  for (uint8_t i = 0; i < HerculesRowCount; ++i)
    add(HerculesRows[i]);
  for (uint8_t i = 0; i < AdapterMcgaRowCount; ++i)
    add(AdapterMcgaRows[i]);
  for (uint8_t i = 0; i < ConvertibleRowCount; ++i)
    add(ConvertibleRows[i]);
  add(DccOtherRow);
  add(CgaSingleColorRow);

  const std::regex row(R"re(^"([^"]*)"\s+"([^"]*)"\s+(\d+)(\s|$))re");
  std::set<Value> manual;
  for (const std::string& line : ChartRows("Video-adapter variable")) {
    std::smatch m = MatchRow(line, row);
    if (!m.empty()) {
      EXPECT_TRUE(manual.insert({m[1], m[2], std::stoi(m[3])}).second) << "twice: " << line;
    }
  }
  EXPECT_EQ(manual, program);
}

// Rows and columns: each row of the chart is a geometry; the classification
// must name it as the chart does and add what the chart says.
TEST_F(ManualTest, RowColChartRowsAreWhatTheClassificationAdds) {
  const std::regex pattern(R"re(^"(\d+)" & "(\d+)"\s+\+ (\d+)(\s|$))re");
  Options.RowColWanted = 1;
  for (const std::string& line : ChartRows("Row&Col Variables")) {
    std::smatch m = MatchRow(line, pattern);
    if (m.empty()) {
      continue;
    }
    ProbeState.ScreenRows = static_cast<uint8_t>(std::stoi(m[1]));
    ProbeState.ScreenCols = static_cast<uint8_t>(std::stoi(m[2]));
    DetectionTexts texts;
    const ResultText& rows = texts.RowText;
    const ResultText& cols = texts.ColText;
    uint16_t errorlevel = 0;
    ClassifyRowsCols(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Str(rows), m[1].str()) << line;
    EXPECT_EQ(Str(cols), m[2].str()) << line;
    EXPECT_EQ(errorlevel, std::stoi(m[3])) << line;
  }
}

// System: the chart names the model and submodel bytes of each row. Every
// pair of bytes goes through the classification and must land on the row
// that covers it (an exact submodel before "other" before "any"), and every
// row must be the answer for some pair. "nnn" and "nn" stand for the model
// and submodel in decimal.
TEST_F(ManualTest, SystemChartCoversEveryModelAndSubmodelAsTheProgramNamesThem) {
  struct Row {
    std::string Text;
    int Code;
    int ModelLow;
    int ModelHigh;
    std::string Submodel;  // "any", "other" or two hex digits
    bool Used = false;
  };
  const std::regex pattern(
      R"re(^"([^"]*)"\s+(\d+)\s+([0-9A-F]{2})h(?:-([0-9A-F]{2})h)?\s+(any|other|[0-9A-F]{2}h)(\s|$))re");
  std::vector<Row> rows;
  for (const std::string& line : ChartRows("System Variable")) {
    std::smatch m = MatchRow(line, pattern);
    if (m.empty()) {
      continue;
    }
    int low = std::stoi(m[3], nullptr, 16);
    int high = m[4].matched ? std::stoi(m[4], nullptr, 16) : low;
    std::string sub = m[5];
    rows.push_back({m[1], std::stoi(m[2]), low, high,
                    sub == "any" || sub == "other" ? sub : sub.substr(0, 2)});
  }
  ASSERT_FALSE(rows.empty());

  auto covering = [&rows](int model, int submodel) -> Row* {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", submodel);
    for (const std::string& wanted : {std::string(hex), std::string("other"), std::string("any")}) {
      for (Row& row : rows) {
        if (model >= row.ModelLow && model <= row.ModelHigh && row.Submodel == wanted) {
          return &row;
        }
      }
    }
    return nullptr;
  };
  auto expand = [](std::string text, int model, int submodel) {
    for (auto [token, value] : {std::pair{"nnn", model}, std::pair{"nn", submodel}}) {
      for (size_t at = text.find(token); at != std::string::npos; at = text.find(token)) {
        text.replace(at, std::string(token).size(), std::to_string(value));
      }
    }
    return text;
  };

  Options.SystemWanted = 1;
  int mismatches = 0;
  for (int model = 0; model <= 0xFF; ++model) {
    for (int submodel = 0; submodel <= 0xFF; ++submodel) {
      ProbeState.ModelByte = static_cast<uint8_t>(model);
      ProbeState.SubmodelByte = static_cast<uint8_t>(submodel);
      DetectionTexts texts;
      const ResultText& text = texts.SysText;
      uint16_t errorlevel = 0;
      ClassifySystem(ProbeState, Options, texts, errorlevel);
      Row* row = covering(model, submodel);
      bool same = row != nullptr && Str(text) == expand(row->Text, model, submodel) &&
                  errorlevel == row->Code;
      if (row != nullptr) {
        row->Used = row->Used || same;
      }
      if (!same && ++mismatches <= 5) {
        ADD_FAILURE() << "model " << model << " submodel " << submodel << ": the program gives \""
                      << Str(text) << "\" " << errorlevel << ", the chart "
                      << (row == nullptr ? std::string("has no row")
                                         : "\"" + row->Text + "\" " + std::to_string(row->Code));
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (const Row& row : rows) {
    EXPECT_TRUE(row.Used) << "the program never gives the chart row \"" << row.Text << "\"";
  }
}

// CPU: every class the probe could store; "n" stands for a class in decimal.
TEST_F(ManualTest, CpuChartGivesTheTextAndAdditionOfEveryClass) {
  const std::regex pattern(R"re(^"([^"]*)"\s+\+ (\d+)(\s|$))re");
  std::map<std::string, int> chart;
  for (const std::string& line : ChartRows("CPU Variable")) {
    std::smatch m = MatchRow(line, pattern);
    if (!m.empty()) {
      chart[m[1]] = std::stoi(m[2]);
    }
  }
  Options.CpuWanted = 1;
  std::set<std::string> used;
  for (int cpuClass = 0; cpuClass <= 0xFF; ++cpuClass) {
    ProbeState.CpuClass = static_cast<uint8_t>(cpuClass);
    DetectionTexts texts;
    const ResultText& text = texts.CpuText;
    uint16_t errorlevel = 0;
    ClassifyCpu(ProbeState, Options, texts, errorlevel);
    std::string key = Str(text) == std::to_string(cpuClass) ? "n" : Str(text);
    auto row = chart.find(key);
    if (row == chart.end()) {
      ADD_FAILURE() << "class " << cpuClass << " gives \"" << Str(text) << "\", not in the chart";
      continue;
    }
    EXPECT_EQ(errorlevel, row->second) << "class " << cpuClass;
    used.insert(key);
  }
  for (const auto& [text, addition] : chart) {
    EXPECT_TRUE(used.count(text)) << "no class gives the chart row \"" << text << "\"";
  }
}

// DOS version: each row is a version that DOS reports; the simulated DOS
// answers it and the classification must give the row's text and level.
TEST_F(ManualTest, DosVersionChartRowsAreWhatTheClassificationGives) {
  const std::regex pattern(R"re(^"(\d+)\.(\d+)"\s+(\d+)(\s|$))re");
  uint8_t major = 0;
  uint8_t minor = 0;
  CurrentPc().AddService(PcFacts::DosInterrupt, [&](RegisterSet& regs) {
    if (regs.AH() == PcFacts::DosGetVersion) {
      regs.AX = RegisterSet::Join(minor, major);
    }
  });
  Options.ErrorlevelMode = 1;
  Options.VersionWanted = 1;
  for (const std::string& line : ChartRows("DOS-Version Variable")) {
    std::smatch m = MatchRow(line, pattern);
    if (m.empty()) {
      continue;
    }
    major = static_cast<uint8_t>(std::stoi(m[1]));
    minor = static_cast<uint8_t>(std::stoi(m[2]));
    ProbeSystemFacts();
    DetectionTexts texts;
    const ResultText& text = texts.VerText;
    uint16_t errorlevel = 0;
    ClassifyDosVersion(ProbeState, Options, texts, errorlevel);
    EXPECT_EQ(Str(text), m[1].str() + "." + m[2].str()) << line;
    EXPECT_EQ(errorlevel, std::stoi(m[3])) << line;
  }
}

// Keyboard: every value of the BIOS keyboard byte.
TEST_F(ManualTest, KeyboardChartListsExactlyTheStylesOfEveryKeyboardByte) {
  using Value = std::pair<std::string, int>;
  const std::regex pattern(R"re(^"([^"]*)"\s+(\d+)(\s|$))re");
  std::set<Value> chart;
  for (const std::string& line : ChartRows("Keyboard Type Variable")) {
    std::smatch m = MatchRow(line, pattern);
    if (!m.empty()) {
      chart.insert({m[1], std::stoi(m[2])});
    }
  }
  Options.KeyboardWanted = 1;
  std::set<Value> program;
  for (int flags = 0; flags <= 0xFF; ++flags) {
    CurrentPc().Poke(SimulatedPc::Linear(PcFacts::BiosDataSegment, PcFacts::BdaKeyboardFlags),
                     static_cast<uint8_t>(flags));
    ProbeSystemFacts();
    DetectionTexts texts;
    const ResultText& text = texts.KbdText;
    uint16_t errorlevel = 0;
    ClassifyKeyboard(ProbeState, Options, texts, errorlevel);
    program.insert({Str(text), errorlevel});
  }
  EXPECT_EQ(chart, program);
}

// --- Messages ---------------------------------------------------------------

const char* const MessageFamilies[] = {
    "When using +E, ",
    "Insufficient environment space for ",
    "Can't find master environment.",
    "Invalid variable name.",
    "Runtime error ",
};

// Every quoted message of the families above that begins a line, anywhere in
// the manual; a message too long for one line goes on in the next, and the
// line break counts as one blank.
std::vector<std::string> QuotedMessages(size_t from = 0, size_t to = std::string::npos) {
  const Lines& text = TheManual().Text;
  to = std::min(to, text.size());
  std::vector<std::string> messages;
  for (size_t i = from; i < to; ++i) {
    size_t quote = text[i].find_first_not_of(' ');
    if (quote == std::string::npos || text[i][quote] != '"') {
      continue;
    }
    std::string rest = text[i].substr(quote + 1);
    bool family = false;
    for (const char* prefix : MessageFamilies) {
      family = family || rest.rfind(prefix, 0) == 0;
    }
    if (!family) {
      continue;
    }
    while (rest.find('"') == std::string::npos && i + 1 < to) {
      const std::string& next = text[++i];
      rest += " " + next.substr(std::min(next.find_first_not_of(' '), next.size()));
    }
    messages.push_back(rest.substr(0, rest.find('"')));
  }
  return messages;
}

std::set<std::string> AllQuotedMessages() {
  std::vector<std::string> all = QuotedMessages();
  return std::set<std::string>(all.begin(), all.end());
}

// The quoted messages of the manual's section on messages.
std::set<std::string> MessageSection() {
  const Lines& text = TheManual().Text;
  const std::regex heading(R"re(^\d+\. [A-Z])re");
  size_t start = text.size();
  size_t end = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (start == text.size() &&
        std::regex_search(text[i], std::regex(R"re(^\d+\. THE MESSAGES$)re"))) {
      start = i;
    } else if (start != text.size() && std::regex_search(text[i], heading)) {
      end = i;
      break;
    }
  }
  EXPECT_NE(start, text.size()) << "no section THE MESSAGES";
  std::vector<std::string> found = QuotedMessages(start, end);
  return std::set<std::string>(found.begin(), found.end());
}

std::set<std::string> Family(const std::set<std::string>& messages, const std::string& prefix) {
  std::set<std::string> members;
  for (const std::string& message : messages) {
    if (message.rfind(prefix, 0) == 0) {
      members.insert(message);
    }
  }
  return members;
}

std::set<std::string> NonEmptyLines(const std::string& output) {
  std::set<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      lines.insert(line);
    }
  }
  return lines;
}

// Every conflict message that ParseOptions can write: +E with each subset
// of the other options and a name. CrtOut goes to the captured standard
// output meanwhile.
std::set<std::string> ConflictMessagesOfTheProgram() {
  const std::vector<std::string> words = {"+SYS",  "+CPU", "+VER", "+KBD", "+ENV",
                                          "+TENV", "+RC",  "+P",   "VIDEO"};
  bool crtWasOpen = CrtOut.IsOpen();
  CrtOut = TextFile(OutputStream::Standard);
  CrtOut.Open();
  StdOutputCapture output;
  for (unsigned subset = 0; subset < (1u << words.size()); ++subset) {
    ScriptedArguments::Current() = {"+E"};
    for (size_t i = 0; i < words.size(); ++i) {
      if ((subset & (1u << i)) != 0) {
        ScriptedArguments::Current().push_back(words[i]);
      }
    }
    OptionSet options = {};
    ParseOptions(options, ScriptedArguments::Source);
  }
  std::string text = output.Finish();
  CrtOut = TextFile(OutputStream::Crt);
  if (crtWasOpen) {
    CrtOut.Open();
  }
  return NonEmptyLines(text);
}

TEST(ManualMessages, EveryQuotedMessageIsOneTheProgramPrintsAndTheSectionHasThemAll) {
  std::set<std::string> conflicts = ConflictMessagesOfTheProgram();
  ASSERT_FALSE(conflicts.empty());
  std::set<std::string> section = MessageSection();
  EXPECT_EQ(Family(section, "When using +E, "), conflicts);
  for (const std::string& message : Family(AllQuotedMessages(), "When using +E, ")) {
    EXPECT_TRUE(conflicts.count(message)) << "the program never writes \"" << message << "\"";
  }
}

class ManualPublicationMessages : public ManualTest {};

// A shell environment with two bytes free: every variable is refused, so
// every "Insufficient environment space" message comes out, both DOS-version
// names included.
TEST_F(ManualPublicationMessages, MatchWhatThePublicationWrites) {
  std::set<std::string> written;
  for (uint8_t shortVersion : {0, 1}) {
    InstallPc(std::make_unique<SimulatedPc>());
    ShellSetup setup;
    setup.Environment = {"A=1234567890"};
    setup.EnvironmentSize = 16;
    DosLayout layout;
    ASSERT_TRUE(BuildShell(CurrentPc(), setup, layout));
    Options = {};
    Options.VideoWanted = Options.RowColWanted = Options.SystemWanted = Options.CpuWanted = 1;
    Options.VersionWanted = Options.KeyboardWanted = Options.EnvFreeWanted = 1;
    Options.EnvTotalWanted = 1;
    Options.ShortVersionVar = shortVersion;
    Options.CommandText.Assign("VIDEO");
    DetectionTexts texts;
    for (ResultText* text : {&texts.VideoText, &texts.RowText, &texts.ColText, &texts.SysText,
                             &texts.CpuText, &texts.VerText, &texts.KbdText}) {
      text->Assign("X");
    }
    uint16_t errorlevel = 0;
    StdOutputCapture output;
    PublishResults(texts, errorlevel);
    std::set<std::string> lines = NonEmptyLines(output.Finish());
    written.insert(lines.begin(), lines.end());
  }
  const std::string prefix = "Insufficient environment space for ";
  EXPECT_EQ(Family(written, prefix).size(), written.size()) << "other output than the messages";
  EXPECT_EQ(Family(MessageSection(), prefix), written);
  EXPECT_EQ(Family(AllQuotedMessages(), prefix), written);
}

TEST_F(ManualPublicationMessages, NoMasterEnvironment) {
  Options.VideoWanted = 1;
  Options.CommandText.Assign("VIDEO");
  DetectionTexts texts;
  uint16_t errorlevel = 0;
  StdOutputCapture output;
  PublishResults(texts, errorlevel);
  std::set<std::string> lines = NonEmptyLines(output.Finish());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(MessageSection().count(*lines.begin())) << *lines.begin();
  for (const std::string& message : QuotedMessages()) {
    if (message.rfind("Can't find", 0) == 0) {
      EXPECT_EQ(message, *lines.begin());
    }
  }
}

TEST_F(ManualPublicationMessages, InvalidVariableName) {
  Options.VideoWanted = 1;
  Options.CommandText.Assign("A=B");
  StdOutputCapture output;
  EXPECT_FALSE(CheckVariableName());
  std::set<std::string> lines = NonEmptyLines(output.Finish());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(MessageSection().count(*lines.begin())) << *lines.begin();
  EXPECT_TRUE(AllQuotedMessages().count(*lines.begin())) << *lines.begin();
}

// Each run-time error of the manual is raised for real; its report and exit
// code must be the manual's, and each fault on each output must be listed.
TEST(ManualRunTimeErrors, EachListedReportIsTheProgramsWithItsExitCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::regex pattern(R"re(^Runtime error (\d+): .* on the (standard output|console)\.$)re");
  std::set<std::pair<int, std::string>> listed;
  std::set<std::string> section = MessageSection();
  for (const std::string& message : QuotedMessages()) {
    if (message.rfind("Runtime error ", 0) != 0) {
      continue;
    }
    EXPECT_TRUE(section.count(message)) << "not in the messages section: " << message;
    std::smatch m;
    if (!std::regex_match(message, m, pattern)) {
      ADD_FAILURE() << "not a run-time error report: " << message;
      continue;
    }
    int code = std::stoi(m[1]);
    OutputStream stream = m[2] == "console" ? OutputStream::Crt : OutputStream::Standard;
    std::string escaped =
        std::regex_replace(message, std::regex(R"re([.^$|()\[\]{}*+?\\])re"), R"re(\$&)re");
    EXPECT_EXIT(RunTimeError(static_cast<RunTimeFault>(code), stream),
                ::testing::ExitedWithCode(code), escaped);
    listed.insert({code, m[2]});
  }
  for (RunTimeFault fault :
       {RunTimeFault::WriteFailed, RunTimeFault::OpenFailed, RunTimeFault::NotOpen}) {
    for (const char* stream : {"standard output", "console"}) {
      EXPECT_TRUE(listed.count({static_cast<int>(fault), stream}))
          << "run-time error " << static_cast<int>(fault) << " on the " << stream
          << " is not in the manual";
    }
  }
}

}  // namespace
