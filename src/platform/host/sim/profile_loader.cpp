// Machine profiles read into a machine plan, and the PC built from it.
#include "platform/host/sim/profile_loader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "platform/host/sim/bounded_file.h"
#include "platform/host/sim/builtin_profiles.h"
#include "platform/host/sim/close_names.h"
#include "platform/host/sim/dos_memory_profile.h"
#include "platform/host/sim/machine_builder.h"
#include "platform/host/sim/profile_reader.h"
#include "platform/host/sim/video_adapters.h"

namespace {

// Turns TOML text into a machine plan, has the PC built from it, and then lays out DOS memory in
// that PC. LoadMachine picks a file or a built-in text, and both go through LoadMachineText, which
// puts the source's name before a fault from any stage. The Read functions each take one table of
// the profile, and all of them write to the same plan and error text. A null result comes with a
// message, and a success clears it.
constexpr const char* CpuNames[] = {"8086", "80186", "80286", "80386"};  // CpuKind order
constexpr const char* MonitorNames[] = {"color", "mono"};                // MonitorKind order
constexpr const char* ByteRange = "expected an integer from 0 to 255";
// Fits the uint32_t fields of RetraceTiming, so the casts in ReadVideo lose nothing.
constexpr int64_t LargestRetracePeriod = 1000000;
// Room for a 32 KB environment written out as strings, and more.
constexpr size_t LargestProfile = 65536;

// ReadVideo casts an index in this list straight to AdapterKind, so AllAdapterFacts must stay in
// the order of that enum.
std::vector<const char*> AdapterNames() {
  std::vector<const char*> names;
  for (const AdapterFacts& facts : AllAdapterFacts()) {
    names.push_back(facts.Name);
  }
  return names;
}

// An absent key leaves the plan's default in place. The cast is unchecked: the range given to
// Integer must fit T.
template <class T>
void Store(std::optional<int64_t> value, T& field) {
  if (value) {
    field = static_cast<T>(*value);
  }
}

// Chosen for optional fields as the more specialized overload. An absent key leaves the field
// unset, which lets the builder derive the value from the hardware.
template <class T>
void Store(std::optional<int64_t> value, std::optional<T>& field) {
  if (value) {
    field = static_cast<T>(*value);
  }
}

// "3.30": major 3 and minor byte 30, written as the program reports them.
bool ParseDosVersion(const std::string& text, MachinePlan& plan) {
  size_t dot = text.find('.');
  // One to three characters on each side of the first dot, which also keeps std::stoi below from
  // overflowing.
  if (dot == std::string::npos || dot == 0 || dot > 3 || text.size() - dot - 1 == 0 ||
      text.size() - dot - 1 > 3) {
    return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    // Catches a second dot too: "3.3.0" passes the length test, with "3.0" after the first dot,
    // and fails here.
    if (i != dot && (text[i] < '0' || text[i] > '9')) {
      return false;
    }
  }
  int major = std::stoi(text.substr(0, dot));
  // The minor part is a plain number and not a decimal fraction: "3.3" gives 3, while "3.30" gives
  // 30.
  int minor = std::stoi(text.substr(dot + 1));
  // Three digits can still hold 256 to 999. The plan is written only after this test, so a refused
  // text leaves it as it was.
  if (major > 255 || minor > 255) {
    return false;
  }
  plan.DosMajor = static_cast<uint8_t>(major);
  plan.DosMinor = static_cast<uint8_t>(minor);
  return true;
}

void ReadSystem(const toml::table& table, MachinePlan& plan, std::string& error) {
  ProfileReader system(table, "system", error);
  Store(system.Integer("model", 0, 255), plan.ModelByte);
  // Both bytes come from one array of exactly two, so the submodel is never given without the
  // model that switches the service on.
  if (auto bytes = system.Integers("config_table", 2, 0, 255)) {
    plan.ConfigModel = static_cast<uint8_t>((*bytes)[0]);
    plan.ConfigSubmodel = static_cast<uint8_t>((*bytes)[1]);
  }
  if (auto cpu = system.Choice("cpu", CpuNames)) {
    // Choice gives the index in CpuNames, which serves as the enum's value.
    plan.Cpu = static_cast<CpuKind>(*cpu);
  }
  Store(system.Integer("keyboard", 0, 255), plan.KeyboardFlags);
  Store(system.Integer("memory_kb", 64, 640), plan.MemoryKb);
  // A misspelt key explains a missing one: unknown keys come first.
  system.RejectUnknownKeys();
  system.Require("model", ByteRange);
  system.Require("cpu", "expected one of " + JoinNames(CpuNames));
}

bool ChoosesMonitor(AdapterKind kind) {
  return FactsOf(kind).Monitor == MonitorChoice::Either;
}

bool IsHercules(const AdapterPlan& adapter) {
  return FactsOf(adapter.Kind).Status == StatusKind::Hercules;
}

bool HasDisplayCombination(const AdapterPlan& adapter) {
  VideoBiosLevel level = FactsOf(adapter.Kind).Bios;
  return level == VideoBiosLevel::Mcga || level == VideoBiosLevel::Vga;
}

// Reads every key first, so that the check for unknown keys has the full list, and only then
// applies the rules that tie keys to each other and to the chosen adapters.
void ReadVideo(const toml::table& table, MachinePlan& plan, std::string& error) {
  ProfileReader video(table, "video", error);
  std::vector<const char*> adapters = AdapterNames();
  const std::string adapterChoice = "expected one of " + JoinNames(adapters);
  std::optional<size_t> active = video.Choice("adapter", adapters);
  std::optional<size_t> monitor = video.Choice("monitor", MonitorNames);
  std::optional<size_t> second = video.Choice("second_adapter", adapters);
  std::optional<size_t> secondMonitor = video.Choice("second_monitor", MonitorNames);
  Store(video.Integer("mode", 0, 255), plan.Mode);
  Store(video.Integer("columns", 1, 255), plan.Columns);
  Store(video.Integer("rows_byte", 0, 255), plan.RowsByte);
  Store(video.Integer("ega_info", 0, 255), plan.EgaInfo);
  if (auto dcc = video.Integers("dcc", 2, 0, 255)) {
    plan.DccActive = static_cast<uint8_t>((*dcc)[0]);
    plan.DccAlternate = static_cast<uint8_t>((*dcc)[1]);
  }
  Store(video.Integer("display_3270", 0, 255), plan.Display3270);
  Store(video.Integer("convertible_display", 0, 0xFFFF), plan.ConvertibleDisplay);
  std::optional<int64_t> period = video.Integer("retrace_period", 1, LargestRetracePeriod);
  std::optional<int64_t> length = video.Integer("retrace_length", 0, LargestRetracePeriod);
  Store(video.Integer("status_id", 0, 7), plan.HerculesId);
  video.RejectUnknownKeys();
  video.Require("adapter", adapterChoice);
  // The later rules need valid values and an adapter, and `active` is dereferenced right below.
  if (video.Failed() || !active) {
    return;
  }

  // The active adapter has to go in first: the builder takes the front of the list as the active
  // one. Color holds until the loop below finds a monitor key.
  plan.Adapters.push_back({static_cast<AdapterKind>(*active), MonitorKind::Color});
  if (second) {
    plan.Adapters.push_back({static_cast<AdapterKind>(*second), MonitorKind::Color});
  }
  const char* const monitorKeys[] = {"monitor", "second_monitor"};
  const std::optional<size_t> monitors[] = {monitor, secondMonitor};
  // Index 0 pairs "monitor" with the active adapter, index 1 "second_monitor" with the second.
  for (size_t i = 0; i < 2; ++i) {
    if (!monitors[i]) {
      continue;
    }
    if (i >= plan.Adapters.size()) {
      video.Fail(monitorKeys[i], "expected only together with second_adapter");
    } else if (!ChoosesMonitor(plan.Adapters[i].Kind)) {
      video.Fail(monitorKeys[i], "expected only with an ega, vga or mcga adapter");
    } else {
      plan.Adapters[i].Monitor = static_cast<MonitorKind>(*monitors[i]);
    }
  }
  // The second adapter counts as well: its BIOS can answer although another card is active.
  if (plan.DccActive &&
      std::none_of(plan.Adapters.begin(), plan.Adapters.end(), HasDisplayCombination)) {
    video.Fail("dcc", "expected only with a vga or mcga adapter, whose BIOS answers it");
  }
  bool hercules = std::any_of(plan.Adapters.begin(), plan.Adapters.end(), IsHercules);
  const std::string herculesOnly =
      "expected only with a hercules, hercules_plus or hercules_incolor adapter";
  if (plan.HerculesId && !hercules) {
    video.Fail("status_id", herculesOnly);
  }
  // The four branches go from the most basic fault to the valid case. Past this one, either a
  // Hercules card is present or neither key is.
  if ((period || length) && !hercules) {
    video.Fail(period ? "retrace_period" : "retrace_length", herculesOnly);
  } else if (period.has_value() != length.has_value()) {
    // Names the key that is absent, not the one that was given.
    video.Fail(period ? "retrace_length" : "retrace_period",
               "missing; retrace_period and retrace_length come together");
  } else if (period && *length > *period) {
    video.Fail("retrace_length", "expected at most retrace_period");
  } else if (period) {
    // A period of 100 with a length of 20 puts the last 20 of every 100 reads in retrace. A length
    // of 0 never shows retrace, and one equal to the period always does.
    plan.Retrace = RetraceTiming{static_cast<uint32_t>(*period), static_cast<uint32_t>(*length)};
  }
}

void ReadHostile(const toml::table& table, MachinePlan& plan, std::string& error) {
  ProfileReader hostile(table, "hostile", error);
  Store(hostile.Integer("status_3ba", 0, 255), plan.StuckStatus);
  if (auto garbage = hostile.Boolean("garbage_registers")) {
    plan.GarbageRegisters = *garbage;
  }
  hostile.RejectUnknownKeys();
}

bool SameLetters(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads `b` for the full length of `a`. The
  // casts are needed since std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The built-in names, DOSBox's short ones too, that are close to `machine`.
std::vector<std::string_view> CloseMachineNames(std::string_view machine) {
  constexpr std::string_view DosBoxPrefix = "dosbox-";
  std::vector<std::string_view> names;
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    names.push_back(profile.Name);
    if (profile.Name.starts_with(DosBoxPrefix)) {
      // Both "dosbox-svga_s3" and "svga_s3" become candidates, so a slip in the short form is
      // matched against a name of similar length.
      names.push_back(profile.Name.substr(DosBoxPrefix.size()));
    }
  }
  return CloseNames(machine, names);
}

bool IsPath(std::string_view machine) {
  // A slash anywhere is enough. The size test asks for at least one character before ".toml".
  return machine.find('/') != std::string_view::npos ||
         (machine.size() > 5 && machine.substr(machine.size() - 5) == ".toml");
}

// The hardware part of a parsed profile (all but [dos]). The error text names
// the key, without the source.
bool ReadMachinePlan(const toml::table& profile, MachinePlan& plan, std::string& error) {
  error.clear();
  // Starts from the defaults, so nothing from an earlier profile stays in the plan.
  plan = {};
  ProfileReader top(profile, "", error);
  // The value is dropped here; the call checks its type and makes the key known to
  // RejectUnknownKeys.
  top.String("description");
  // An absent dos_version skips the parse and keeps the plan's default version.
  if (auto version = top.String("dos_version"); version && !ParseDosVersion(*version, plan)) {
    top.Fail("dos_version",
             "expected \"major.minor\" as the program reports it, each from 0 to 255, "
             "e.g. \"3.30\"");
  }
  const toml::table* system = top.Table("system");
  const toml::table* video = top.Table("video");
  const toml::table* hostile = top.Table("hostile");
  top.Table("dos");  // the DOS memory layout reads it
  top.RejectUnknownKeys();
  top.Require("system", "expected a table with the model byte and the processor");
  top.Require("video", "expected a table naming the display adapter");
  // Null when the table is absent or of the wrong type; Require or Table has then already recorded
  // the fault.
  if (system != nullptr) {
    ReadSystem(*system, plan, error);
  }
  if (video != nullptr) {
    ReadVideo(*video, plan, error);
  }
  if (hostile != nullptr) {
    ReadHostile(*hostile, plan, error);
  }
  return error.empty();
}

}  // namespace

std::unique_ptr<SimulatedPc> LoadMachineText(std::string_view text, const std::string& source,
                                             std::string& error) {
  toml::table profile;
  try {
    profile = toml::parse(text, source);
  } catch (const toml::parse_error& fault) {
    // A syntax fault has no key to name, so its line and column take that place.
    std::ostringstream message;
    message << source << ": line " << fault.source().begin.line << ", column "
            << fault.source().begin.column << ": " << fault.description();
    error = message.str();
    return nullptr;
  }
  MachinePlan plan;
  std::string fault;
  if (!ReadMachinePlan(profile, plan, fault)) {
    error = source + ": " + fault;
    return nullptr;
  }
  std::unique_ptr<SimulatedPc> pc = BuildMachine(plan, fault);
  if (pc == nullptr) {
    // Only a second adapter can find its ports or memory taken.
    error = source + ": key video.second_adapter: " + fault;
    return nullptr;
  }
  // Stands in for an absent [dos] table, which then gets the default layout. A `dos` key that is
  // not a table was already refused by ReadMachinePlan.
  const toml::table noDos;
  const toml::table* dos = profile["dos"].as_table();
  ApplyDosMemoryProfile(dos != nullptr ? *dos : noDos, *pc, fault);
  // The layout function returns nothing, so its error text is the only sign of failure. The
  // finished PC is dropped with it.
  if (!fault.empty()) {
    error = source + ": " + fault;
    return nullptr;
  }
  error.clear();
  return pc;
}

std::unique_ptr<SimulatedPc> LoadMachine(std::string_view machine, std::string& error) {
  const BuiltinProfile* builtin = FindBuiltinProfile(machine);
  struct stat status = {};
  // A name that is no built-in one but is there on disk is taken as a path.
  if (IsPath(machine) || (builtin == nullptr && stat(std::string(machine).c_str(), &status) == 0)) {
    std::string path(machine);
    std::string text;
    if (!ReadBoundedFile(path, LargestProfile, "a machine profile", text, error)) {
      return nullptr;
    }
    return LoadMachineText(text, path, error);
  }
  if (builtin != nullptr) {
    // The made-up path gives faults in built-in profiles the same form as those in files.
    return LoadMachineText(builtin->Text, "machines/" + std::string(builtin->Name) + ".toml",
                           error);
  }
  error = "no machine named \"" + std::string(machine) + "\"" +
          DidYouMean(CloseMachineNames(machine)) +
          " (zembrix --list-machines lists them; a profile file is a path ending in .toml)";
  return nullptr;
}

const BuiltinProfile* FindBuiltinProfile(std::string_view name) {
  constexpr std::string_view DosBoxPrefix = "dosbox-";
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    std::string_view stem = profile.Name;
    // "SVGA_S3" fails against the full stem "dosbox-svga_s3" and matches once the prefix is cut.
    // The first match in list order wins.
    if (SameLetters(stem, name) ||
        (stem.starts_with(DosBoxPrefix) && SameLetters(stem.substr(DosBoxPrefix.size()), name))) {
      return &profile;
    }
  }
  return nullptr;
}

std::string ProfileDescription(const BuiltinProfile& profile) {
  try {
    toml::table table = toml::parse(profile.Text);
    // A missing description, or one that is not a string, gives the empty text as well. The whole
    // profile is parsed on each call.
    return table["description"].value_or(std::string());
  } catch (const toml::parse_error&) {
    return "";
  }
}
