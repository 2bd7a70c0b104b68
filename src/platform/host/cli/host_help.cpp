// The texts of --help and --version; the build gives the version.
#include "platform/host/cli/host_help.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "platform/host/cli/text_fill.h"

#ifndef ZEMBRIX_VERSION
#error "the build gives the project's version"
#endif

namespace {

constexpr size_t LineWidth = 79;
constexpr size_t EntryIndent = 2;
// A term longer than this gets a line of its own, its text below it.
constexpr size_t LongestTermInColumn = 20;

void Fill(std::string& out, std::string_view text, size_t indent, size_t column) {
  FillText(out, text, indent, column, LineWidth);
}

void TextEntries(std::string& out, std::span<const HelpEntry> entries) {
  size_t widest = 0;
  for (const HelpEntry& entry : entries) {
    if (entry.Term.size() <= LongestTermInColumn) {
      widest = std::max(widest, entry.Term.size());
    }
  }
  size_t column = EntryIndent + widest + 2;
  for (const HelpEntry& entry : entries) {
    out.append(EntryIndent, ' ');
    out += entry.Term;
    size_t at = EntryIndent + entry.Term.size();
    if (entry.Term.size() > LongestTermInColumn) {
      out += '\n';
      at = 0;
    }
    out.append(column - at, ' ');
    Fill(out, entry.Text, column, column);
  }
}

void TextParagraphs(std::string& out, std::span<const std::string_view> paragraphs) {
  for (std::string_view paragraph : paragraphs) {
    out += '\n';
    Fill(out, paragraph, 0, 0);
  }
}

// roff: a backslash and a minus are escaped, and a line may not begin with a
// dot or a quote, which would make it a request.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
    out.insert(0, "\\&");
  }
  return out;
}

// Pieces appended one by one: g++ 12 warns falsely (-Wrestrict) on "x" + std::string.
std::string Cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) {
    out.append(piece);
  }
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace

std::string HelpText() {
  std::string out = Cat({"Usage: ", HelpName, " ", HelpUsage, "\n"});
  for (const HelpSection& section : HelpSections()) {
    if (!section.Heading.empty()) {
      out += Cat({"\n", section.Heading, "\n"});
    }
    for (size_t i = 0; i < section.Before.size(); ++i) {
      // A heading's first paragraph follows it without an empty line.
      if (i > 0 || section.Heading.empty()) {
        out += '\n';
      }
      Fill(out, section.Before[i], 0, 0);
    }
    TextEntries(out, section.Entries);
    TextParagraphs(out, section.After);
  }
  return out;
}

std::string ManPage(std::string_view version) {
  std::string out = Cat({".TH ", Upper(HelpName), " 1 \"\" \"", HelpName, " ", Roff(version),
                         "\" \"User Commands\"\n"});
  // Options are searched for as they stand: no hyphenation, no stretched blanks.
  out += ".nh\n.ad l\n";
  out += Cat({".SH NAME\n", HelpName, " \\- ", Roff(HelpSummary), "\n"});
  out += Cat({".SH SYNOPSIS\n.B ", HelpName, "\n", Roff(HelpUsage), "\n"});
  for (const HelpSection& section : HelpSections()) {
    out += Cat({".SH ", section.ManName, "\n"});
    for (std::string_view paragraph : section.Before) {
      out += Cat({".PP\n", Roff(paragraph), "\n"});
    }
    for (const HelpEntry& entry : section.Entries) {
      out += Cat({".TP\n.B ", Roff(entry.Term), "\n", Roff(entry.Text), "\n"});
    }
    for (std::string_view paragraph : section.After) {
      out += Cat({".PP\n", Roff(paragraph), "\n"});
    }
  }
  return out;
}

void PrintHostHelp() {
  std::fputs(HelpText().c_str(), stdout);
}

void PrintHostVersion() {
  std::printf("%s %s\n", std::string(HelpName).c_str(), ZEMBRIX_VERSION);
  for (std::string_view line : LicenceLines()) {
    std::printf("%s\n", std::string(line).c_str());
  }
}
