// A word longer than the line stands alone on its line, uncut.
#include "platform/host/cli/text_fill.h"

// Cuts the text at blanks, skipping the empty words that runs of blanks give, and breaks only
// before a word that follows another: with `at` 70 and width 79, nine letters would end at 80 and
// move down.
void FillText(std::string& out, std::string_view text, size_t indent, size_t column, size_t width) {
  size_t at = column;
  bool lineEmpty = true;
  while (!text.empty()) {
    size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (word.empty()) {
      continue;
    }
    if (!lineEmpty && at + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      at = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++at;
    }
    out += word;
    at += word.size();
    lineEmpty = false;
  }
  out += '\n';
}
