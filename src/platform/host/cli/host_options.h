// The host program's own options: GNU long options before ZEMBRIX's
// arguments, which never begin with "--"; "--" ends them.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
  std::optional<std::string> Machine;  // --machine=NAME|FILE
  std::optional<std::string> Com;      // --com=FILE: that ZEMBRIX.COM instead of the core
  bool ListMachines = false;
  bool ShowEnv = false;
  bool Matrix = false;
  bool ClassifyAnyCpu = false;
  bool Help = false;
  bool Version = false;
  std::vector<std::string> Arguments;  // ZEMBRIX's own, as given
  std::string Error;                   // a usage fault, one line; empty when none
  std::string Hint;                    // a line for standard error before the run; empty: none
};

HostOptions ParseHostOptions(const std::vector<std::string>& words);
