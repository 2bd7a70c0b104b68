// Rows and columns, system model, processor, DOS version and keyboard: the
// five steps after the display decision.
#include "base/text_pool.h"
#include "classify/classify.h"
#include "classify/errorlevel_rules.h"

namespace {

constexpr uint8_t StandardRows = 25;
constexpr uint8_t StandardCols = 80;
constexpr uint8_t NarrowCols = 40;
constexpr uint16_t NarrowAddition = 30;
constexpr uint16_t OtherGeometryAddition = 60;

constexpr uint8_t AnySubmodel = 0xF;  // a listed submodel is below it
constexpr uint8_t UnlistedSystemCode = 17;
constexpr uint8_t HighestNumberedModel = 0xF7;  // models up to here are shown as a number

// Every text of the rows below, each once ("PC" in "PC-JR", "XT" in "XT-286").
// clang-format off
constexpr char SystemTexts[] =
    "PC-JR" "PC-CONV" "XT-286" "XT-256-640" "AT-6M-85" "AT-8M+" "PS2-M50" "PS2-M60"
    "PS2-M30" "PS2-M25" "PS2-M70-16M" "PS2-M80-16M" "PS2-M80-20M";
// clang-format on

// Its text is a place and a length in SystemTexts.
struct SystemRow {
  uint8_t Model;
  uint8_t Submodel : 4;    // AnySubmodel matches every submodel
  uint8_t TextLength : 4;  // none: the model and submodel as numbers
  uint8_t TextAt;
  uint8_t Code;
};

template <uint16_t Size>
consteval SystemRow Row(uint8_t model, uint8_t submodel, const char (&text)[Size], uint8_t code) {
  static_assert(Size - 1 < 16, "a length is four bits");
  if (submodel > AnySubmodel) {
    ValueWiderThanItsField();
  }
  return {model, static_cast<uint8_t>(submodel & AnySubmodel), Size - 1,
          PlaceInPool(SystemTexts, text), code};
}

// First match wins; each model's catch-all comes after its listed submodels.
constexpr SystemRow SystemRows[] = {
    Row(0xFF, AnySubmodel, "PC", 1),
    Row(0xFE, AnySubmodel, "XT", 2),
    Row(0xFD, AnySubmodel, "PC-JR", 3),
    Row(0xFC, 0x00, "AT-6M-85", 5),
    Row(0xFC, 0x01, "AT-8M+", 6),
    Row(0xFC, 0x02, "XT-286", 7),
    Row(0xFC, 0x04, "PS2-M50", 8),
    Row(0xFC, 0x05, "PS2-M60", 9),
    Row(0xFC, AnySubmodel, "", UnlistedSystemCode),
    Row(0xFB, AnySubmodel, "XT-256-640", 10),
    Row(0xFA, 0x00, "PS2-M30", 11),
    Row(0xFA, 0x01, "PS2-M25", 12),
    Row(0xFA, AnySubmodel, "", UnlistedSystemCode),
    Row(0xF9, AnySubmodel, "PC-CONV", 13),
    Row(0xF8, 0x09, "PS2-M70-16M", 14),
    Row(0xF8, 0x00, "PS2-M80-16M", 15),
    Row(0xF8, 0x04, "PS2-M80-20M", 16),
    // As numbers here too: an empty text would delete the user's SYS variable.
    Row(0xF8, AnySubmodel, "", UnlistedSystemCode),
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
      if (row.TextLength != 0) {
        sysText.Assign(TextView(SystemTexts + row.TextAt, row.TextLength));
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
