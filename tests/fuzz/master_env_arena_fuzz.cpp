// The master environment on whole, consistent DOS arenas whose right answer
// is known (tests/support/arena_generator.h): the search must find the true
// block, or nothing where no block is safe to write, and must write nothing;
// the publication, run with a few option sets, may write only inside the
// true block, says "Can't find master environment." exactly when there is
// none, and leaves the video variable as a plain list of the block's entries
// says (reporting no room exactly when the list has none).
//
// Input: a byte choosing the option sets, then the generator's input.
#include <cstdint>
#include <cstdio>
#include <string>

#include "classify/detection_texts.h"
#include "console/text_file.h"
#include "driver/options.h"
#include "driver/publication.h"
#include "fuzz_input.h"
#include "fuzz_platform.h"
#include "masterenv/master_env.h"
#include "support/arena_generator.h"
#include "support/env_model.h"

namespace {

class FuzzArenaMemory final : public ArenaMemory {
 public:
  void Write(uint32_t linear, const uint8_t* bytes, uint32_t count) override {
    FuzzPlatform::PokeBytes(linear, bytes, count);
  }
};

struct OptionRow {
  const char* Label;
  const char* Name;  // the video variable, or the leftover text
  bool Errorlevel;
  bool AllFindings;
  bool Debug;
};

constexpr OptionRow OptionRows[] = {
    {"VIDEO", "VIDEO", false, false, false},
    {"every finding with DEBUG", "VIDEO", false, true, true},
    {"a 20-character name", "ABCDEFGHIJKLMNOPQRST", false, false, false},
    {"+E DEBUG", "", true, false, true},
    {"+E +ENV", "", true, false, false},
};
constexpr size_t OptionRowCount = sizeof(OptionRows) / sizeof(OptionRows[0]);

// Each is the first line the publication writes, when it writes it: a
// dumped environment may hold the same text.
constexpr TextView FoundNothing = "Can't find master environment.\r\n";
constexpr TextView NoRoomForVideo =
    "\r\nInsufficient environment space for video-type DOS variable.\r\n";

void SetOptions(const OptionRow& row) {
  Options = {};
  Options.CommandText.Assign(TextView::FromZeroEnded(row.Name));
  Options.VideoWanted = row.Errorlevel ? 0 : 1;
  Options.RowColWanted = Options.VideoWanted;
  Options.ErrorlevelMode = row.Errorlevel ? 1 : 0;
  Options.EnvFreeWanted = row.Errorlevel && !row.Debug ? 1 : 0;
  uint8_t all = row.AllFindings ? 1 : 0;
  Options.SystemWanted = all;
  Options.CpuWanted = all;
  Options.VersionWanted = all;
  Options.KeyboardWanted = all;
  Options.EnvTotalWanted = all;
  Options.EnvFreeWanted |= all;
  Options.DebugReport = row.Debug ? 1 : 0;
}

DetectionTexts Findings() {
  DetectionTexts texts;
  texts.VideoText.Assign("VGACOLOR");
  texts.RowText.Assign("25");
  texts.ColText.Assign("80");
  texts.SysText.Assign("AT-6M-85");
  texts.CpuText.Assign("80386");
  texts.VerText.Assign("5.0");
  texts.KbdText.Assign("ENH");
  return texts;
}

bool StartsWith(const std::string& text, TextView start) {
  return text.compare(0, start.Length, start.Data, start.Length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform::ResetMachine();
  if (!StdOutput.IsOpen()) {
    StdOutput.Open();
  }
  uint8_t choice = size > 0 ? data[0] : 0;
  FuzzArenaMemory memory;
  GeneratedArena arena = GenerateArena(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, memory);
  FuzzPlatform::SetOwnPsp(arena.ProgramPsp);

  FuzzPlatform::ForbidWrites(true);
  EnvDescriptor env = {0xDEAD, 0xBEEF};
  FindMasterEnv(env);
  FuzzPlatform::ForbidWrites(false);
  if (env.Segment != arena.MasterSegment || env.Size != arena.MasterSize) {
    char found[48];
    std::snprintf(found, sizeof(found), "found %04X (%u bytes)\n", env.Segment, env.Size);
    FuzzFailure(arena.MasterSegment == 0 ? "nothing found where no block is safe"
                : env.Segment == 0       ? "the shell's block found"
                                         : "the true block found",
                found + arena.Describe());
  }

  // Two option sets a run, the first chosen by the input.
  if (arena.MasterSegment == 0) {
    FuzzPlatform::ForbidWrites(true);
  } else {
    FuzzPlatform::FenceWritesTo(arena.MasterSegment, arena.MasterSize);
  }
  for (size_t pass = 0; pass < 2; ++pass) {
    const OptionRow& row =
        OptionRows[(choice + pass * (1 + choice / OptionRowCount)) % OptionRowCount];
    SetOptions(row);
    DetectionTexts texts = Findings();
    uint16_t errorlevel = 0;
    FuzzPlatform::StandardOutput().clear();
    EnvModel model = EnvModel::Parse(
        FuzzPlatform::PeekBytes(FuzzPlatform::Linear(arena.MasterSegment, 0), arena.MasterSize));
    PublishResults(texts, errorlevel);
    const std::string& output = FuzzPlatform::StandardOutput();
    std::string detail = std::string(row.Label) + "\n" + output + "\n" + arena.Describe();
    bool variableMode = !row.Errorlevel;
    if (StartsWith(output, FoundNothing) != (variableMode && arena.MasterSegment == 0)) {
      FuzzFailure("\"Can't find master environment.\" exactly when there is none", detail);
    }
    if (variableMode && arena.MasterSegment != 0) {
      // The video variable comes first, so nothing has changed the block before it.
      bool fits = model.Set(row.Name, "VGACOLOR");
      EnvDescriptor master = {arena.MasterSegment, arena.MasterSize};
      LongText value = GetEnvVar(master, TextView::FromZeroEnded(row.Name));
      if (fits == StartsWith(output, NoRoomForVideo) ||
          std::string(value.Data(), value.Length()) != model.Get(row.Name)) {
        FuzzFailure("the video variable as the block's entries say", detail);
      }
    }
  }
  FuzzPlatform::RemoveFence();
  FuzzPlatform::ForbidWrites(false);
  return 0;
}
