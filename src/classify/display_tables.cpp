// The video-adapter names and codes, one row a display.
#include "classify/display_tables.h"

#include "base/text_pool.h"

namespace {

// Every name of the rows below, overlapped where one ends as another starts
// ("HGCMONO-LCDCC3" holds HGCMONO, MONO-LCD, LCD and DCC3); the build finds
// each row's names in it, so a new name can simply go at the end.
// clang-format off
constexpr char DisplayNames[] =
    "HGCMONO-LCDCC379MCGACOLOR5379-M015279-10379CGA-LCDCC9-DCC10MDAMONOEGAMONONEGACOLOR"
    "HGCPLUSPGCCOLORMCGCGABWVGACOLOR3295151-5272MGCMGCCGALHGCCVGAMONODISPLAY5379-C01"
    "MCGAMONOMCGMONLUNKNOWNAHERCINCOLOR";
// clang-format on

template <uint16_t LongSize, uint16_t ShortSize>
consteval DisplayRow Row(uint8_t key, const char (&longName)[LongSize],
                         const char (&shortName)[ShortSize], uint8_t code) {
  static_assert(LongSize - 1 < 16 && ShortSize - 1 < 16, "a length is four bits");
  return {key,
          PlaceInPool(DisplayNames, longName),
          PlaceInPool(DisplayNames, shortName),
          LongSize - 1,
          ShortSize - 1,
          code};
}

}  // namespace

TextView DisplayName(const DisplayRow& row, bool shortName) {
  uint8_t at = shortName ? row.ShortAt : row.LongAt;
  uint8_t length = shortName ? row.ShortLength : row.LongLength;
  return TextView(DisplayNames + at, length);
}

constexpr DisplayRow DccRows[] = {
    Row(0x00, "NODISPLAY", "NONE", 1),   Row(0x01, "MDAMONO", "MDA", 2),
    Row(0x02, "CGACOLOR", "CGA", 3),     Row(0x03, "DCC3", "3", 4),
    Row(0x04, "EGACOLOR", "EGAC", 5),    Row(0x05, "EGAMONO", "EGAM", 6),
    Row(0x06, "PGCCOLOR", "PGCC", 7),    Row(0x07, "VGAMONO", "VGAM", 8),
    Row(0x08, "VGACOLOR", "VGAC", 9),    Row(0x09, "DCC9-DCC10", "9-10", 10),
    Row(0x0A, "DCC9-DCC10", "9-10", 10), Row(0x0B, "MCGAMONO", "MGCM", 11),
    Row(0x0C, "MCGACOLOR", "MGCC", 12),  Row(0xFF, "UNKNOWN", "UNKN", 25),
};
constexpr uint8_t DccRowCount = sizeof(DccRows) / sizeof(DccRows[0]);
constexpr DisplayRow DccOtherRow = Row(0x0D, "NA", "NA", 13);

constexpr DisplayRow Rows3270[] = {
    Row(0x00, "5151-5272", "5151", 14), Row(0x01, "3295", "3295", 15),
    Row(0x02, "5151-5272", "5151", 14), Row(0x03, "5279", "5279", 16),
    Row(0x04, "5379-C01", "379C", 17),  Row(0x05, "5379-M01", "379M", 18),
};
constexpr uint8_t Row3270Count = sizeof(Rows3270) / sizeof(Rows3270[0]);

constexpr DisplayRow HerculesRows[] = {
    Row(0, "MDAMONO", "MDA", 2),
    Row(1, "HGCMONO", "HGCM", 22),
    Row(2, "HGCPLUS", "HGCP", 23),
    Row(3, "HERCINCOLOR", "HGCC", 24),
};
constexpr uint8_t HerculesRowCount = sizeof(HerculesRows) / sizeof(HerculesRows[0]);

// The short names differ from the display combination table's ("MGCM",
// "MGCC") on purpose: each table publishes its own pair, though the help
// chart lists only these.
constexpr DisplayRow AdapterMcgaRows[] = {
    Row(0x0B, "MCGAMONO", "MCGM", 11),
    Row(0x0C, "MCGACOLOR", "MCGC", 12),
};
constexpr uint8_t AdapterMcgaRowCount = sizeof(AdapterMcgaRows) / sizeof(AdapterMcgaRows[0]);

constexpr DisplayRow ConvertibleRows[] = {
    Row(0x5140 - ConvertibleKeyBase, "LCD", "LCD", 19),
    Row(0x5153 - ConvertibleKeyBase, "CGA-LCD", "CGAL", 20),
    Row(0x5151 - ConvertibleKeyBase, "MONO-LCD", "MONL", 21),
};
constexpr uint8_t ConvertibleRowCount = sizeof(ConvertibleRows) / sizeof(ConvertibleRows[0]);

constexpr DisplayRow CgaSingleColorRow = Row(0x02, "CGABW", "CGAB", 26);
