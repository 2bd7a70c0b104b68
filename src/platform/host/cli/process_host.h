// The host program's side of the process services: the command tail the core
// reads its arguments from, and the exit.
#pragma once

#include "platform/host/com/command_tail.h"

// Into the installed PC's PSP, where the core's tail splitter reads it, as on DOS.
void SetCommandTail(const CommandTail& tail);

// Called with ZEMBRIX's exit code as the program ends; returns the code to exit with.
using ExitHook = int (*)(int code);
void SetExitHook(ExitHook hook);
