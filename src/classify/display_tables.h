// The video-adapter names and codes, as data.
#pragma once

#include <stdint.h>

#include "base/bounded_string.h"

struct DisplayRow {
  uint16_t Key;
  PaddedText<11> LongName;
  PaddedText<4> ShortName;
  uint8_t Code;  // the errorlevel
};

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

// PC Convertible, keyed by its display word.
extern const DisplayRow ConvertibleRows[];
extern const uint8_t ConvertibleRowCount;

extern const DisplayRow CgaSingleColorRow;
constexpr uint8_t CgaColorErrorlevel = 3;  // the one row that may ask for the monitor
