#include "platform/host/cli/machine_list.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/host/sim/profile_loader.h"

namespace {

// Name prefixes, oldest family first; a profile no row names comes last.
constexpr std::string_view Families[] = {
    "ibm-pc-",           // 5150, 1981
    "ibm-xt-",           // 5160, 1983
    "xt-",               // XT-class boards of other makers
    "ibm-3270pc-",       // 1983
    "ibm-pcjr",          // 1984
    "ibm-at-",           // 5170, 1984
    "ibm-convertible-",  // 5140, 1986
    "ibm-xt286-",        // 1986
    "ibm-ps2-",          // 1987
    "ibm-ps1",           // 1990
    "dosbox-",           // the emulator as measured
    "hostile-",          // BIOSes that misbehave, for the tests
};

size_t FamilyRank(std::string_view name) {
  for (size_t rank = 0; rank < std::size(Families); ++rank) {
    if (name.starts_with(Families[rank])) {
      return rank;
    }
  }
  return std::size(Families);
}

constexpr size_t ScreenWidth = 80;
constexpr std::string_view Cut = "...";

}  // namespace

std::vector<const BuiltinProfile*> ProfilesByFamily() {
  std::vector<const BuiltinProfile*> profiles;
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    profiles.push_back(&profile);
  }
  std::stable_sort(profiles.begin(), profiles.end(),
                   [](const BuiltinProfile* a, const BuiltinProfile* b) {
                     return FamilyRank(a->Name) < FamilyRank(b->Name);
                   });
  return profiles;
}

void PrintMachineList() {
  size_t width = 0;
  for (const BuiltinProfile& profile : BuiltinProfiles()) {
    width = std::max(width, profile.Name.size());
  }
  size_t room = ScreenWidth - 1 - width - 2;
  for (const BuiltinProfile* profile : ProfilesByFamily()) {
    std::string description = ProfileDescription(*profile);
    // A description too long for the line is cut at a word, and shows it.
    if (description.size() > room) {
      size_t end = description.rfind(' ', room - Cut.size());
      description = description.substr(0, end == std::string::npos ? room - Cut.size() : end);
      description += Cut;
    }
    std::printf("%-*s  %s\n", static_cast<int>(width), std::string(profile->Name).c_str(),
                description.c_str());
  }
}
