// The pager: a line at a time to the standard Output, stopping at the prompt
// bar on the console, or with form feeds and no stops for printing.
#include "console/pager.h"

#include "console/text_file.h"
#include "hal/console_services.h"

namespace {

constexpr uint8_t ShadeBlock = 0xB0;
constexpr uint8_t ShadeCount = 8;
constexpr TextView BarMiddle = "  Arrows:step  |  Esc:quit  |  Any other key:pause/cont.  ";
constexpr uint8_t White = 15;
constexpr uint8_t LightGrey = 7;
constexpr uint8_t Black = 0;
constexpr uint8_t EscKey = 27;
constexpr char FormFeed = '\f';
constexpr int16_t PrintedPageLines = 55;
constexpr uint16_t WidestLine = 80;

void WriteShades() {
  for (uint8_t i = 0; i < ShadeCount; ++i) {
    CrtOut.Write(static_cast<char>(ShadeBlock));
  }
}

void SetColors(uint8_t textColor, uint8_t backgroundColor) {
  ConsoleServices::SetTextColor(textColor);
  ConsoleServices::SetTextBackground(backgroundColor);
}

void StopAtBar(PagerContext& context, bool force) {
  SetColors(White, Black);
  WriteShades();
  CrtOut.Write(BarMiddle);
  WriteShades();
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
  } else if (context.NoPause != 0 && lineCount % PrintedPageLines == 0) {
    StdOutput.Write(FormFeed);
  }
  ++lineCount;
  StdOutput.WriteLine(line);
}
