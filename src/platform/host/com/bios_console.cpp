// The real program's BIOS text calls replayed on the host console.
#include "platform/host/com/bios_console.h"

#include "hal/console_services.h"
#include "hal/pc_facts.h"

namespace {

using namespace PcFacts;

}  // namespace

// A zero in the BIOS data area means that no row count is kept there, so the old fixed screen
// height stands in.
uint8_t BiosConsole::LastRow() const {
  uint8_t rows = Pc.Read(SimulatedPc::Linear(BiosDataSegment, BdaRowsMinusOne));
  return rows == 0 ? OldBiosRows - 1 : rows;
}

void BiosConsole::Emit(char character) {
  ConsoleServices::WriteOutput(OutputStream::Crt, &character, 1);
}

void BiosConsole::Settle() {
  if (CrHeld) {
    CrHeld = false;
    Emit('\r');
  }
}

void BiosConsole::UseAttribute(uint8_t attribute) {
  if (attribute == Attribute) {
    return;
  }
  Attribute = attribute;
  ConsoleServices::SetTextColor(attribute & ForegroundBits);
  ConsoleServices::SetTextBackground((attribute >> BackgroundShift) & BackgroundColors);
}

// The step before decides what this move means: the rest of a character, a line feed, a CR, a
// backspace, or a true move.
void BiosConsole::SetCursor(uint8_t row, uint8_t column) {
  Step last = Last;
  // Used up here, so that one get or write explains one move only.
  Last = Step::Idle;
  Column = column;
  if (last == Step::WroteChar) {
    return;  // the step after a character, or its wrap
  }
  if (last == Step::ScrolledAtBottom && row == GotRow && column == GotColumn) {
    Emit('\n');
    return;
  }
  if (last == Step::GotCursor && row == GotRow) {
    // Tested before the backspace: one from column 1 to 0 is taken as a CR too, and ends in the
    // same column.
    if (column == 0) {
      CrHeld = true;
      CrRow = row;
      return;
    }
    if (column + 1 == GotColumn) {
      Emit('\b');
      return;
    }
  }
  if (last == Step::GotCursor && row == GotRow + 1 && column == GotColumn) {
    Emit('\n');
    return;
  }
  ConsoleServices::MoveCursor(static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row + 1));
}

void BiosConsole::Scroll(uint8_t fromRow) {
  Step last = Last;
  if (last == Step::WroteChar) {
    return;  // a line that ran off the last row: the host's console wraps itself
  }
  // A line feed on the last row: nothing goes out yet, and the set of the same position that
  // follows sends the LF that scrolls the host.
  if (last == Step::GotCursor && fromRow == 0 && GotRow >= LastRow()) {
    Last = Step::ScrolledAtBottom;
    return;
  }
  Last = Step::Idle;
  if (CrHeld && CrRow == fromRow) {
    // The pager's move to column 1, then its row deleted.
    CrHeld = false;
    ConsoleServices::MoveCursor(1, static_cast<uint8_t>(fromRow + 1));
  }
  Settle();
  ConsoleServices::DeleteRow();
}

void BiosConsole::Video(RegisterSet& registers) {
  uint8_t function = registers.AH();
  // These two may stand between the pager's move to column 1 and its row deletion, so they leave a
  // held CR for Scroll to judge.
  if (function != VideoGetCursor && function != VideoScrollUp) {
    Settle();
  }
  switch (function) {
    case VideoGetCursor:
      Last = Step::GotCursor;
      // The row is the host's, which wraps and scrolls by itself; the column is the one the
      // program set last. The host counts from 1, the BIOS from 0.
      GotRow = static_cast<uint8_t>(ConsoleServices::CursorRow() - 1);
      GotColumn = Column;
      registers.DX = RegisterSet::Join(GotRow, GotColumn);
      break;
    case VideoSetCursor:
      SetCursor(registers.DH(), registers.DL());
      break;
    case VideoScrollUp:
      Scroll(registers.CX >> 8);
      break;
    case VideoWriteCharAttr:
      UseAttribute(registers.BL());
      Last = Step::WroteChar;
      for (uint16_t i = 0; i < registers.CX; ++i) {
        Emit(static_cast<char>(registers.AL()));
      }
      break;
    case VideoTeletype:
      Last = Step::Idle;
      Emit(static_cast<char>(registers.AL()));
      break;
    default:
      break;
  }
}

void BiosConsole::Keyboard(RegisterSet& registers, bool& keyWaiting) {
  Settle();
  Last = Step::Idle;
  if (registers.AH() == KeyboardPeek) {
    keyWaiting = ConsoleServices::KeyWaiting();
    return;
  }
  // A key without a character comes from the host as 0 and then its scan code.
  uint8_t key = ConsoleServices::ReadKey();
  // A scan code goes to AH with AL 0: 0 and then 3Bh give AX = 3B00h. A plain character leaves AH
  // 0.
  registers.AX = key != 0 ? key : RegisterSet::Join(ConsoleServices::ReadKey(), 0);
  keyWaiting = true;
}
