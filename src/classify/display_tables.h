// The video-adapter names and codes, as data.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

// The two names are places and lengths in one pool of the display names,
// where each is kept once (DisplayName reads them).
struct DisplayRow {
  uint8_t Key;
  uint8_t LongAt;
  uint8_t ShortAt;
  uint8_t LongLength : 4;
  uint8_t ShortLength : 4;
  uint8_t Code;  // the errorlevel
};

TextView DisplayName(const DisplayRow& row, bool shortName);

// Display combination codes, keyed by ActiveDisplay.
extern const DisplayRow DccRows[];
extern const uint8_t DccRowCount;
extern const DisplayRow DccOtherRow;  // 0Dh to FEh

// 3270 PC displays, keyed by Display3270; any other key assigns nothing.
extern const DisplayRow Rows3270[];
extern const uint8_t Row3270Count;

// Adapter table: the DCC rows, with these replacing theirs.
extern const DisplayRow HerculesRows[];  // keyed by HerculesKind, for ActiveDisplay 01h
extern const uint8_t HerculesRowCount;
extern const DisplayRow AdapterMcgaRows[];
extern const uint8_t AdapterMcgaRowCount;

// PC Convertible, keyed by its display word less ConvertibleKeyBase: every
// listed word starts 51h, so a row keeps the low byte.
constexpr uint16_t ConvertibleKeyBase = 0x5100;
extern const DisplayRow ConvertibleRows[];
extern const uint8_t ConvertibleRowCount;

extern const DisplayRow CgaSingleColorRow;
constexpr uint8_t CgaColorErrorlevel = 3;  // the one row that may ask for the monitor
