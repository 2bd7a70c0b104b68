// Rows and columns, system model, processor, DOS version and keyboard: the
// five steps after the display decision.
#include "classify/classify.h"
#include "classify/errorlevel_rules.h"

namespace {

constexpr uint8_t StandardRows = 25;
constexpr uint8_t StandardCols = 80;
constexpr uint8_t NarrowCols = 40;
constexpr uint16_t NarrowAddition = 30;
constexpr uint16_t OtherGeometryAddition = 60;

constexpr uint16_t AnySubmodel = 0x100;
constexpr uint8_t UnlistedSystemCode = 17;
constexpr uint8_t HighestNumberedModel = 0xF7;  // models up to here are shown as a number

// Packed: 18 rows, read once a run.
struct SystemRow {
  uint8_t Model;
  [[gnu::packed]] uint16_t Submodel;  // AnySubmodel matches every submodel
  InlineText<11> Text;                // empty: the model and submodel as numbers
  uint8_t Code;
};

// First match wins; each model's catch-all comes after its listed submodels.
constexpr SystemRow SystemRows[] = {
    {0xFF, AnySubmodel, "PC", 1},
    {0xFE, AnySubmodel, "XT", 2},
    {0xFD, AnySubmodel, "PC-JR", 3},
    {0xFC, 0x00, "AT-6M-85", 5},
    {0xFC, 0x01, "AT-8M+", 6},
    {0xFC, 0x02, "XT-286", 7},
    {0xFC, 0x04, "PS2-M50", 8},
    {0xFC, 0x05, "PS2-M60", 9},
    {0xFC, AnySubmodel, "", UnlistedSystemCode},
    {0xFB, AnySubmodel, "XT-256-640", 10},
    {0xFA, 0x00, "PS2-M30", 11},
    {0xFA, 0x01, "PS2-M25", 12},
    {0xFA, AnySubmodel, "", UnlistedSystemCode},
    {0xF9, AnySubmodel, "PC-CONV", 13},
    {0xF8, 0x09, "PS2-M70-16M", 14},
    {0xF8, 0x00, "PS2-M80-16M", 15},
    {0xF8, 0x04, "PS2-M80-20M", 16},
    // As numbers here too: an empty text would delete the user's SYS variable.
    {0xF8, AnySubmodel, "", UnlistedSystemCode},
};

// Indexed by CpuClass; each class adds CpuClassAddition more than the one
// before, and an unlisted one what the next listed one would.
constexpr InlineText<7> CpuTexts[] = {"8088_86", "80186", "80286", "80386"};
constexpr uint8_t CpuClassAddition = 30;
constexpr uint8_t CpuClassCount = sizeof(CpuTexts) / sizeof(CpuTexts[0]);

struct KeyboardStyle {
  InlineText<3> Text;
  uint8_t Code;
};
constexpr KeyboardStyle Keyboard83 = {"83", 1};
constexpr KeyboardStyle KeyboardAt = {"AT", 2};
constexpr KeyboardStyle KeyboardEnhanced = {"ENH", 3};
constexpr uint8_t EnhancedKeyboardBit = 0x10;  // set by the BIOS for a 101/102-key keyboard

}  // namespace

void ClassifyRowsCols(const ProbeStateRecord& probe, const OptionSet& options,
                      DetectionTexts& texts, uint16_t& errorlevel) {
  texts.RowText.Clear();
  texts.RowText.AppendDecimal(probe.ScreenRows);
  texts.ColText.Clear();
  texts.ColText.AppendDecimal(probe.ScreenCols);
  uint16_t addition = 0;
  if (probe.ScreenRows == StandardRows && probe.ScreenCols == NarrowCols) {
    addition = NarrowAddition;
  } else if (probe.ScreenRows != StandardRows && probe.ScreenCols != StandardCols) {
    addition = OtherGeometryAddition;
  }
  ApplyErrorlevel<Finding::RowsCols>(options, addition, errorlevel);
}

void ClassifySystem(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                    uint16_t& errorlevel) {
  ResultText& sysText = texts.SysText;
  sysText.Clear();
  uint8_t code = 0;
  uint8_t model = probe.ModelByte;
  uint8_t submodel = probe.SubmodelByte;
  if (model <= HighestNumberedModel) {
    sysText.AppendDecimal(model);
    code = UnlistedSystemCode;
  } else {
    for (const SystemRow& row : SystemRows) {
      if (row.Model != model || (row.Submodel != AnySubmodel && row.Submodel != submodel)) {
        continue;
      }
      if (row.Text.Length != 0) {
        sysText.Assign(row.Text);
      } else {
        sysText.AppendDecimal(model);
        sysText.Append('-');
        sysText.AppendDecimal(submodel);
      }
      code = row.Code;
      break;
    }
  }
  ApplyErrorlevel<Finding::System>(options, code, errorlevel);
}

void ClassifyCpu(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                 uint16_t& errorlevel) {
  uint8_t steps = probe.CpuClass;  // of CpuClassAddition each
  if (steps < CpuClassCount) {
    texts.CpuText.Assign(CpuTexts[steps]);
  } else {
    texts.CpuText.Clear();
    texts.CpuText.AppendDecimal(probe.CpuClass);
    steps = CpuClassCount;
  }
  ApplyErrorlevel<Finding::Cpu>(options, static_cast<uint16_t>(steps * CpuClassAddition),
                                errorlevel);
}

void ClassifyDosVersion(const ProbeStateRecord& probe, const OptionSet& options,
                        DetectionTexts& texts, uint16_t& errorlevel) {
  texts.VerText.Clear();
  texts.VerText.AppendDecimal(probe.DosMajor);
  texts.VerText.Append('.');
  texts.VerText.AppendDecimal(probe.DosMinor);
  ApplyErrorlevel<Finding::DosVersion>(
      options, static_cast<uint16_t>(probe.DosMajor * 10 + probe.DosMinor / 10), errorlevel);
}

void ClassifyKeyboard(const ProbeStateRecord& probe, const OptionSet& options,
                      DetectionTexts& texts, uint16_t& errorlevel) {
  // Pointed at, not copied: a copy is a record on the stack.
  const KeyboardStyle* style = probe.KeyboardFlags == 0 ? &Keyboard83 : &KeyboardAt;
  if ((probe.KeyboardFlags & EnhancedKeyboardBit) != 0) {
    style = &KeyboardEnhanced;
  }
  texts.KbdText.Assign(style->Text);
  ApplyErrorlevel<Finding::Keyboard>(options, style->Code, errorlevel);
}
