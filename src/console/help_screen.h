// The usage and reference screen.
#pragma once

// The usage and reference text, through the pager.
void ShowHelp(bool noPause);
