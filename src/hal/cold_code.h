// Marks for code and data that the common runs never reach: reports of
// errors and of rare options. A platform that keeps such code apart (the DOS
// program stores it packed and expands it the first time it is called)
// defines ZEMBRIX_COLD_SECTIONS; elsewhere the marks change nothing.
#pragma once

#ifdef ZEMBRIX_COLD_SECTIONS
// Not inlined, or its body would land in the hot caller.
#define COLD_CODE [[gnu::noinline, gnu::section(".cold.text")]]
#else
#define COLD_CODE
#endif
