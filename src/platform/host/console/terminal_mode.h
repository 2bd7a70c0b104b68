// The terminal's settings while keys are read, and putting them back on every
// way out: the normal exit, a run-time error and SIGINT, SIGTERM or SIGHUP.
#pragma once

namespace TerminalMode {

// Arranges the restore at exit and on those signals for this terminal.
void Guard(int tty);
// Keys one at a time, without echo, and Ctrl-C as a key; the settings before
// the first call are kept for the restore. False when the terminal refuses.
bool EnterRaw();
// Colours are set on the terminal: a restore must reset them.
void NoteColours(bool set);

}  // namespace TerminalMode
