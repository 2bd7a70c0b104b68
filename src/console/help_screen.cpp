// The help path: every line of the reference text through the pager.
#include "console/help_screen.h"

#include "console/help_text.h"
#include "console/pager.h"
#include "console/text_file.h"

constinit int16_t HelpLineCount = 0;

namespace {

// The line count is never negative: taken unsigned, its remainder is a
// 16-bit division, where a signed one is 32-bit in the DOS program.
constexpr uint16_t ScreenPageLines = 24;

}  // namespace

void ShowHelp(bool noPause) {
  PagerContext context = {static_cast<uint8_t>(noPause ? 1 : 0), 0};
  HelpReader reader;
  HelpLineCount = 1;
  for (uint16_t i = 0; i < HelpLineTotal; ++i) {
    TextView line = NextHelpLine(reader);
    bool force = static_cast<uint16_t>(HelpLineCount) % ScreenPageLines == 0;
    PageLine(context, line, force, HelpLineCount);
  }
  StdOutput.Write('\f');
  StdOutput.Flush();
}
