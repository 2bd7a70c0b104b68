// The display decision: the probe's display facts to a video name and code,
// through the table that matches how the facts were found.
#include "classify/classify.h"
#include "classify/display_tables.h"
#include "classify/errorlevel_rules.h"

namespace {

const DisplayRow* FindRow(const DisplayRow* rows, uint8_t count, uint16_t key) {
  for (uint8_t i = 0; i < count; ++i) {
    if (rows[i].Key == key) {
      return &rows[i];
    }
  }
  return nullptr;
}

const DisplayRow* DccRow(uint8_t code) {
  const DisplayRow* row = FindRow(DccRows, DccRowCount, code);
  return row != nullptr ? row : &DccOtherRow;
}

const DisplayRow* AdapterRow(uint8_t code, uint8_t herculesKind) {
  if (code == DisplayCode::Mda) {
    return FindRow(HerculesRows, HerculesRowCount, herculesKind);
  }
  const DisplayRow* row = FindRow(AdapterMcgaRows, AdapterMcgaRowCount, code);
  return row != nullptr ? row : DccRow(code);
}

const DisplayRow* DisplayRowFor(const ProbeStateRecord& probe) {
  if (probe.HasDcc != 0) {
    return DccRow(probe.ActiveDisplay);
  }
  if (probe.Is3270 != 0) {
    return FindRow(Rows3270, Row3270Count, probe.Display3270);
  }
  if (probe.ConvertibleDisplay != 0) {
    // A word below the base wraps round, past every row's key.
    return FindRow(ConvertibleRows, ConvertibleRowCount,
                   static_cast<uint16_t>(probe.ConvertibleDisplay - ConvertibleKeyBase));
  }
  return AdapterRow(probe.ActiveDisplay, probe.HerculesKind);
}

}  // namespace

void ClassifyDisplay(const ProbeStateRecord& probe, const OptionSet& options, DetectionTexts& texts,
                     uint16_t& errorlevel, MonitorQuestion askMonitor) {
  const DisplayRow* row = DisplayRowFor(probe);
  // Only a CGA asks for its monitor, and only when told to.
  if (row != nullptr && row->Code == CgaColorErrorlevel && options.PromptMonitor != 0 &&
      askMonitor() == 'S') {
    row = &CgaSingleColorRow;
  }
  if (row != nullptr) {
    texts.VideoText.Assign(DisplayName(*row, options.ShortNames != 0));
  }
  // A code that no row lists leaves the errorlevel as it stands.
  ApplyErrorlevel<Finding::Display>(options, row != nullptr ? row->Code : errorlevel, errorlevel);
  ClassifyRowsCols(probe, options, texts, errorlevel);
  ClassifySystem(probe, options, texts, errorlevel);
  ClassifyCpu(probe, options, texts, errorlevel);
  ClassifyDosVersion(probe, options, texts, errorlevel);
  ClassifyKeyboard(probe, options, texts, errorlevel);
}
