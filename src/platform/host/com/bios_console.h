// The BIOS text services that the real program draws CrtOut with and reads
// keys through, turned back into the host console's calls, so that the
// screen text is what the built-in core gives on the same console.
//
// The program writes a character as: get cursor, write character, set cursor
// one on (a scroll between when a line runs off the last row). CR, LF and
// backspace are a get and a set only. The pager's "column 1 of this row" is
// the same get and set as a CR, and comes just before a row is deleted (a get
// and a scroll from the cursor's row); so a CR waits for the next call.
// These orders are those in which platform/dos/console_dos.cpp issues its
// INT 10h calls: a change to one is a change to the other.
#pragma once

#include <cstdint>

#include "hal/register_set.h"
#include "platform/host/sim/simulated_pc.h"

class BiosConsole {
 public:
  explicit BiosConsole(const SimulatedPc& pc) : Pc(pc) {}

  // INT 10h AH=02h, 03h, 06h, 09h and 0Eh.
  void Video(RegisterSet& registers);
  // INT 16h AH=00h and 01h; `keyWaiting` is the zero flag's answer, inverted.
  void Keyboard(RegisterSet& registers, bool& keyWaiting);
  // A CR still held goes out: before other output, and at the end.
  void Settle();

 private:
  enum class Step : uint8_t { Idle, GotCursor, WroteChar, ScrolledAtBottom };

  void SetCursor(uint8_t row, uint8_t column);
  void Scroll(uint8_t fromRow);
  void Emit(char character);
  void UseAttribute(uint8_t attribute);
  uint8_t LastRow() const;

  const SimulatedPc& Pc;
  Step Last = Step::Idle;
  uint8_t GotRow = 0;
  uint8_t GotColumn = 0;
  uint8_t Column = 0;
  bool CrHeld = false;
  uint8_t CrRow = 0;
  uint8_t Attribute = 0x07;
};
