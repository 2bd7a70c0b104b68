#include "console/help_text.h"

constexpr TextView HelpLines[] = {
    "",
    "                     ZEMBRIX  Ver. 1.8",
    "",
    "",
};
constexpr uint16_t HelpLineTotal = sizeof(HelpLines) / sizeof(HelpLines[0]);
