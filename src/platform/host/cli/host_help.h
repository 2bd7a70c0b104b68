// The host program's help, kept once as data: --help prints it as text and the
// build makes the manual page zembrix(1) from it, so the two cannot drift.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct HelpEntry {
  std::string_view Term;  // an option, a variable, an exit status
  std::string_view Text;
};

struct HelpSection {
  std::string_view ManName;  // the manual page's section
  std::string_view Heading;  // as --help shows it; empty: no heading
  std::span<const std::string_view> Before;
  std::span<const HelpEntry> Entries;
  std::span<const std::string_view> After;
};

inline constexpr std::string_view HelpName = "zembrix";
inline constexpr std::string_view HelpSummary = "run ZEMBRIX on a simulated PC";
inline constexpr std::string_view HelpUsage = "[OPTION]... [--] [ZEMBRIX ARGUMENT]...";

std::span<const HelpSection> HelpSections();
// What --version prints after its first line.
std::span<const std::string_view> LicenceLines();

// The help as --help prints it, lines wrapped to 79 columns.
std::string HelpText();
// The manual page, in roff.
std::string ManPage(std::string_view version);

void PrintHostHelp();
void PrintHostVersion();
