// The video-adapter names and codes, one row a display.
#include "classify/display_tables.h"

constexpr DisplayRow DccRows[] = {
    {0x00, "NODISPLAY", "NONE", 1},   {0x01, "MDAMONO", "MDA", 2},
    {0x02, "CGACOLOR", "CGA", 3},     {0x03, "DCC3", "3", 4},
    {0x04, "EGACOLOR", "EGAC", 5},    {0x05, "EGAMONO", "EGAM", 6},
    {0x06, "PGCCOLOR", "PGCC", 7},    {0x07, "VGAMONO", "VGAM", 8},
    {0x08, "VGACOLOR", "VGAC", 9},    {0x09, "DCC9-DCC10", "9-10", 10},
    {0x0A, "DCC9-DCC10", "9-10", 10}, {0x0B, "MCGAMONO", "MGCM", 11},
    {0x0C, "MCGACOLOR", "MGCC", 12},  {0xFF, "UNKNOWN", "UNKN", 25},
};
constexpr uint8_t DccRowCount = sizeof(DccRows) / sizeof(DccRows[0]);
constexpr DisplayRow DccOtherRow = {0x0D, "NA", "NA", 13};

constexpr DisplayRow Rows3270[] = {
    {0x00, "5151-5272", "5151", 14}, {0x01, "3295", "3295", 15},
    {0x02, "5151-5272", "5151", 14}, {0x03, "5279", "5279", 16},
    {0x04, "5379-C01", "379C", 17},  {0x05, "5379-M01", "379M", 18},
};
constexpr uint8_t Row3270Count = sizeof(Rows3270) / sizeof(Rows3270[0]);

constexpr DisplayRow HerculesRows[] = {
    {0, "MDAMONO", "MDA", 2},
    {1, "HGCMONO", "HGCM", 22},
    {2, "HGCPLUS", "HGCP", 23},
    {3, "HERCINCOLOR", "HGCC", 24},
};
constexpr uint8_t HerculesRowCount = sizeof(HerculesRows) / sizeof(HerculesRows[0]);

// The short names differ from the display combination table's ("MGCM",
// "MGCC") on purpose: each table publishes its own pair, though the help
// chart lists only these.
constexpr DisplayRow AdapterMcgaRows[] = {
    {0x0B, "MCGAMONO", "MCGM", 11},
    {0x0C, "MCGACOLOR", "MCGC", 12},
};
constexpr uint8_t AdapterMcgaRowCount = sizeof(AdapterMcgaRows) / sizeof(AdapterMcgaRows[0]);

constexpr DisplayRow ConvertibleRows[] = {
    {0x5140, "LCD", "LCD", 19},
    {0x5153, "CGA-LCD", "CGAL", 20},
    {0x5151, "MONO-LCD", "MONL", 21},
};
constexpr uint8_t ConvertibleRowCount = sizeof(ConvertibleRows) / sizeof(ConvertibleRows[0]);

constexpr DisplayRow CgaSingleColorRow = {0x02, "CGABW", "CGAB", 26};
