// The +P question: which monitor hangs on the CGA.
#pragma once

// Asks on the standard Output which monitor hangs on the CGA and waits for
// M or S at the keyboard; returns 'M' or 'S'.
char AskCgaMonitor();
