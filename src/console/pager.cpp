// The pager: a line at a time to the standard Output, stopping at the prompt
// bar on the console, or with form feeds and no stops for printing.
#include "console/pager.h"

#include "console/text_file.h"
#include "hal/console_services.h"
#include "hal/program.h"

namespace {

// Eight shaded blocks (B0h) on each side of the keys' help.
constexpr TextView Bar =
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
    "  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  "
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0";
constexpr uint8_t White = 15;
constexpr uint8_t LightGrey = 7;
constexpr uint8_t Black = 0;
constexpr uint8_t EscKey = 27;
constexpr char FormFeed = '\f';
constexpr uint16_t PrintedPageLines = 55;  // unsigned: a 16-bit division, not a 32-bit one
constexpr uint16_t WidestLine = 80;

void SetColors(uint8_t textColor, uint8_t backgroundColor) {
  ConsoleServices::SetTextColor(textColor);
  ConsoleServices::SetTextBackground(backgroundColor);
}

void StopAtBar(PagerContext& context, bool force) {
  SetColors(White, Black);
  CrtOut.Write(Bar);
  SetColors(LightGrey, Black);
  if (!force) {
    context.LastKey = ConsoleServices::ReadKey();  // the key that caused the stop
  }
  context.LastKey = ConsoleServices::ReadKey();
  ConsoleServices::MoveCursor(1, ConsoleServices::CursorRow());
  ConsoleServices::DeleteRow();
  if (context.LastKey == EscKey) {
    EndProgram(0);
  }
}

}  // namespace

void PageLine(PagerContext& context, TextView text, bool force, int16_t& lineCount) {
  TextView line(text.Data, text.Length < WidestLine ? text.Length : WidestLine);
  if (context.NoPause == 0 && (ConsoleServices::KeyWaiting() || force)) {
    StopAtBar(context, force);
  } else if (context.NoPause != 0 && static_cast<uint16_t>(lineCount) % PrintedPageLines == 0) {
    StdOutput.Write(FormFeed);
  }
  ++lineCount;
  StdOutput.WriteLine(line);
}
