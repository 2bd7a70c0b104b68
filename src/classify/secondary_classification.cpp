#include "base/option_set.h"
#include "classify/classify.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "probe/cpu_probe.h"
#include "probe/probe_state.h"

namespace {

constexpr uint8_t StandardRows = 25;
constexpr uint8_t StandardCols = 80;
constexpr uint8_t NarrowCols = 40;
constexpr uint16_t NarrowAddition = 30;
constexpr uint16_t OtherGeometryAddition = 60;

constexpr uint16_t AnySubmodel = 0x100;
constexpr uint8_t UnlistedSystemCode = 17;
constexpr uint8_t HighestNumberedModel = 0xF7;  // models up to here are shown as a number

enum class SysTextKind : uint8_t { Named, ModelAndSubmodel };

struct SystemRow {
  uint8_t Model;
  uint16_t Submodel;  // AnySubmodel matches every submodel
  SysTextKind Kind;
  TextView Text;
  uint8_t Code;
};

// First match wins; each model's catch-all comes after its listed submodels.
constexpr SystemRow SystemRows[] = {
    {0xFF, AnySubmodel, SysTextKind::Named, "PC", 1},
    {0xFE, AnySubmodel, SysTextKind::Named, "XT", 2},
    {0xFD, AnySubmodel, SysTextKind::Named, "PC-JR", 3},
    {0xFC, 0x00, SysTextKind::Named, "AT-6M-85", 5},
    {0xFC, 0x01, SysTextKind::Named, "AT-8M+", 6},
    {0xFC, 0x02, SysTextKind::Named, "XT-286", 7},
    {0xFC, 0x04, SysTextKind::Named, "PS2-M50", 8},
    {0xFC, 0x05, SysTextKind::Named, "PS2-M60", 9},
    {0xFC, AnySubmodel, SysTextKind::ModelAndSubmodel, "", UnlistedSystemCode},
    {0xFB, AnySubmodel, SysTextKind::Named, "XT-256-640", 10},
    {0xFA, 0x00, SysTextKind::Named, "PS2-M30", 11},
    {0xFA, 0x01, SysTextKind::Named, "PS2-M25", 12},
    {0xFA, AnySubmodel, SysTextKind::ModelAndSubmodel, "", UnlistedSystemCode},
    {0xF9, AnySubmodel, SysTextKind::Named, "PC-CONV", 13},
    {0xF8, 0x09, SysTextKind::Named, "PS2-M70-16M", 14},
    {0xF8, 0x00, SysTextKind::Named, "PS2-M80-16M", 15},
    {0xF8, 0x04, SysTextKind::Named, "PS2-M80-20M", 16},
    // An empty text here would delete the user's SYS variable.
    {0xF8, AnySubmodel, SysTextKind::ModelAndSubmodel, "", UnlistedSystemCode},
};

struct CpuRow {
  TextView Text;
  uint16_t Addition;
};

// Indexed by CpuClass.
constexpr CpuRow CpuRows[] = {
    {"8088_86", 0},
    {"80186", 30},
    {"80286", 60},
    {"80386", 90},
};
constexpr uint16_t UnlistedCpuAddition = 120;

struct KeyboardStyle {
  TextView Text;
  uint8_t Code;
};
constexpr KeyboardStyle Keyboard83 = {"83", 1};
constexpr KeyboardStyle KeyboardAt = {"AT", 2};
constexpr KeyboardStyle KeyboardEnhanced = {"ENH", 3};

}  // namespace

void ClassifyRowsCols(ResultText& rowText, ResultText& colText, uint16_t& errorlevel) {
  rowText.Clear();
  rowText.AppendDecimal(ProbeState.ScreenRows);
  colText.Clear();
  colText.AppendDecimal(ProbeState.ScreenCols);
  if (Options.RowColWanted == 0) {
    return;
  }
  if (ProbeState.ScreenRows == StandardRows && ProbeState.ScreenCols == NarrowCols) {
    errorlevel = static_cast<uint16_t>(errorlevel + NarrowAddition);
  } else if (ProbeState.ScreenRows != StandardRows && ProbeState.ScreenCols != StandardCols) {
    errorlevel = static_cast<uint16_t>(errorlevel + OtherGeometryAddition);
  }
}

void ClassifySystem(ResultText& sysText, uint16_t& errorlevel) {
  sysText.Clear();
  uint8_t code = 0;
  ReadModelBytes();
  uint8_t model = ProbeState.ModelByte;
  uint8_t submodel = ProbeState.SubmodelByte;
  if (model <= HighestNumberedModel) {
    sysText.AppendDecimal(model);
    code = UnlistedSystemCode;
  } else {
    for (const SystemRow& row : SystemRows) {
      if (row.Model != model || (row.Submodel != AnySubmodel && row.Submodel != submodel)) {
        continue;
      }
      if (row.Kind == SysTextKind::Named) {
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
  if (Options.SystemWanted != 0) {
    errorlevel = code;
  }
}

void ClassifyCpu(ResultText& cpuText, uint16_t& errorlevel) {
  uint16_t addition = UnlistedCpuAddition;
  if (ProbeState.CpuClass < sizeof(CpuRows) / sizeof(CpuRows[0])) {
    cpuText.Assign(CpuRows[ProbeState.CpuClass].Text);
    addition = CpuRows[ProbeState.CpuClass].Addition;
  } else {
    cpuText.Clear();
    cpuText.AppendDecimal(ProbeState.CpuClass);
  }
  if (Options.CpuWanted != 0) {
    errorlevel = static_cast<uint16_t>(errorlevel + addition);
  }
}

void ClassifyDosVersion(ResultText& verText, uint16_t& errorlevel) {
  RegisterSet in;
  in.SetAH(PcFacts::DosGetVersion);
  RegisterSet out = MachineAccess::CallInterrupt(PcFacts::DosInterrupt, in);
  uint8_t major = out.AL();
  uint8_t minor = out.AH();
  verText.Clear();
  verText.AppendDecimal(major);
  verText.Append('.');
  verText.AppendDecimal(minor);
  if (Options.ErrorlevelMode != 0 && Options.VersionWanted != 0) {
    errorlevel = static_cast<uint16_t>(major * 10 + minor / 10);
  }
}

void ClassifyKeyboard(ResultText& kbdText, uint16_t& errorlevel) {
  uint8_t flags = MachineAccess::ReadByte(PcFacts::BiosDataSegment, PcFacts::BdaKeyboardFlags);
  KeyboardStyle style = flags == 0 ? Keyboard83 : KeyboardAt;
  if ((flags & PcFacts::EnhancedKeyboardBit) != 0) {
    style = KeyboardEnhanced;
  }
  kbdText.Assign(style.Text);
  if (Options.KeyboardWanted != 0) {
    errorlevel = style.Code;
  }
}
