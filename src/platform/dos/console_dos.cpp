// The console through the BIOS: CrtOut is drawn with INT 10h at the cursor so
// that it stays on the screen when DOS handle 1 is redirected, and keys come
// from INT 16h, not from the (maybe redirected) standard input.
#include "hal/console_services.h"
#include "hal/machine_access.h"
#include "hal/pc_facts.h"
#include "hal/program.h"
#include "platform/dos/dos_interrupt.h"

namespace {

using namespace PcFacts;

constexpr uint16_t StdOutHandle = 1;
// DOS ends a program broken off by Ctrl-C with errorlevel 0.
constexpr uint8_t BreakExitCode = 0;

constinit uint8_t TextAttribute = DefaultAttribute;
constinit uint8_t PendingScanCode = 0;
constinit uint8_t ScanCodePending = 0;

uint8_t ActivePage() {
  return MachineAccess::ReadByte(BiosDataSegment, BdaActivePage);
}

uint8_t ScreenRowsCount() {
  uint8_t last = MachineAccess::ReadByte(BiosDataSegment, BdaRowsMinusOne);
  return last == 0 ? OldBiosRows : static_cast<uint8_t>(last + 1);
}

uint8_t ScreenColsCount() {
  return static_cast<uint8_t>(MachineAccess::ReadWord(BiosDataSegment, BdaColumns));
}

// The console's interrupts all go through this one record: static, which the
// DOS program addresses directly, and all zero until the first call sets it.
constinit RegisterSet Registers = {.Carry = 0};

// Sets every register a call reads; the flags only come back.
void Load(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  Registers.AX = ax;
  Registers.BX = bx;
  Registers.CX = cx;
  Registers.DX = dx;
  Registers.DI = 0;
  Registers.ES = 0;
  Registers.Carry = 1;
}

const RegisterSet& Raise(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0,
                         uint16_t dx = 0) {
  Load(ax, bx, cx, dx);
  RaiseInterrupt(vector, Registers);
  return Registers;
}

// AH, the service, and AL.
uint16_t VideoCall(uint8_t function, uint8_t al = 0) {
  return RegisterSet::Join(function, al);
}

// Gives DX as the BIOS left it, all that any caller reads. AX comes whole,
// so that only DX goes on the stack. Raise with its vector fixed, not a call
// of it: the pager's bar and page go through here, and a second call level
// would cost them.
uint16_t Video(uint16_t ax, uint16_t bx, uint16_t cx = 0, uint16_t dx = 0) {
  Load(ax, bx, cx, dx);
  RaiseInterrupt(VideoInterrupt, Registers);
  return Registers.DX;
}

uint16_t OnActivePage(uint8_t bl = 0) {
  return RegisterSet::Join(ActivePage(), bl);
}

struct CursorPlace {
  uint8_t Row;  // 0-based
  uint8_t Col;
};

CursorPlace GetCursor() {
  uint16_t place = Video(VideoCall(VideoGetCursor), OnActivePage());
  return {static_cast<uint8_t>(place >> 8), static_cast<uint8_t>(place)};
}

void SetCursor(CursorPlace place) {
  Video(VideoCall(VideoSetCursor), OnActivePage(), 0, RegisterSet::Join(place.Row, place.Col));
}

void ScrollUp(uint8_t fromRow) {
  Video(VideoCall(VideoScrollUp, 1), RegisterSet::Join(TextAttribute, 0),
        RegisterSet::Join(fromRow, 0),
        RegisterSet::Join(static_cast<uint8_t>(ScreenRowsCount() - 1),
                          static_cast<uint8_t>(ScreenColsCount() - 1)));
}

void NextLine(CursorPlace& place) {
  if (place.Row + 1 < ScreenRowsCount()) {
    ++place.Row;
  } else {
    ScrollUp(0);
  }
}

// The real-binary runner (platform/host/com/bios_console) reads the console's
// calls back from the order of these INT 10h calls: get cursor, write, set
// cursor, a scroll between. A change here is a change there.
bool MovesCursorOnly(char character) {
  return character == '\r' || character == '\n' || character == '\b' || character == '\a';
}

// Where CrtWrite puts the cursor next. Static: the DOS program addresses it
// directly, where a local that NextLine changes would stay in a stack slot.
constinit CursorPlace Cursor = {};

void CrtControl(char character) {
  switch (character) {
    case '\r':
      Cursor.Col = 0;
      break;
    case '\n':
      NextLine(Cursor);
      break;
    case '\b':
      if (Cursor.Col > 0) {
        --Cursor.Col;
      }
      break;
    default:  // '\a'
      Video(VideoCall(VideoTeletype, static_cast<uint8_t>(character)), 0);
      return;
  }
  SetCursor(Cursor);
}

// The cursor is read once for a run of characters, and a run of one
// character, as far as the row goes, is one write: the pager's bar would
// otherwise cost three calls a character, most of its page's time.
void CrtWrite(const char* text, uint16_t count) {
  uint16_t i = 0;
  while (i < count) {
    Cursor = GetCursor();
    char character = text[i];
    if (MovesCursorOnly(character)) {
      CrtControl(character);
      ++i;
      continue;
    }
    uint8_t columns = ScreenColsCount();
    do {
      character = text[i];
      uint16_t run = 1;
      while (i + run < count && text[i + run] == character && Cursor.Col + run < columns) {
        ++run;
      }
      Video(VideoCall(VideoWriteCharAttr, static_cast<uint8_t>(character)),
            OnActivePage(TextAttribute), run);
      i = static_cast<uint16_t>(i + run);
      Cursor.Col = static_cast<uint8_t>(Cursor.Col + run);
      if (Cursor.Col >= columns) {
        Cursor.Col = 0;
        NextLine(Cursor);
      }
      SetCursor(Cursor);
    } while (i < count && !MovesCursorOnly(text[i]));
  }
}

bool WriteStdOut(const char* text, uint16_t count) {
  if (count == 0) {
    return true;
  }
  // DS is the program's segment, so DS:DX addresses the text.
  const RegisterSet& registers =
      Raise(DosInterrupt, RegisterSet::Join(DosWriteHandle, 0), StdOutHandle, count,
            static_cast<uint16_t>(reinterpret_cast<uintptr_t>(text)));
  // Fewer bytes than asked is a full disk.
  return registers.Carry == 0 && registers.AX == count;
}

}  // namespace

namespace ConsoleServices {

bool OpenOutput(OutputStream /*stream*/) {
  return true;
}

bool WriteOutput(OutputStream stream, const char* text, uint16_t count) {
  if (stream == OutputStream::Standard) {
    return WriteStdOut(text, count);
  }
  CrtWrite(text, count);
  return true;
}

// Nothing is buffered: every write has gone to DOS or the BIOS already.
bool FlushOutput(OutputStream /*stream*/) {
  return true;
}
bool CloseOutput(OutputStream /*stream*/) {
  return true;
}

bool KeyWaiting() {
  if (ScanCodePending != 0) {
    return true;
  }
  return (Raise(KeyboardInterrupt, RegisterSet::Join(KeyboardPeek, 0)).Flags & ZeroFlag) == 0;
}

uint8_t ReadKey() {
  if (ScanCodePending != 0) {
    ScanCodePending = 0;
    return PendingScanCode;
  }
  const RegisterSet& key = Raise(KeyboardInterrupt, RegisterSet::Join(KeyboardRead, 0));
  if (key.AX == 0) {
    // Ctrl-Break, ended as DOS ends a program on Ctrl-C. Raising INT 23h from
    // here is no way to it: DOS aborts only from its own check, a shell's
    // handler may return with RETF and leave the stack two bytes off, and
    // DOSBox's handler hangs the machine.
    static constexpr char Shown[] = "^C\r\n";
    ConsoleServices::WriteOutput(OutputStream::Crt, Shown, sizeof(Shown) - 1);
    EndProgram(BreakExitCode);
  }
  if (key.AL() == 0 || (key.AL() == 0xE0 && key.AH() != 0)) {
    PendingScanCode = key.AH();
    ScanCodePending = 1;
    return 0;
  }
  return key.AL();
}

uint8_t CursorRow() {
  return static_cast<uint8_t>(GetCursor().Row + 1);
}

void MoveCursor(uint8_t column, uint8_t row) {
  SetCursor({static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1)});
}

void DeleteRow() {
  ScrollUp(GetCursor().Row);
}

void SetTextColor(uint8_t color) {
  TextAttribute = static_cast<uint8_t>((TextAttribute & BackgroundBits) | (color & ForegroundBits));
}

void SetTextBackground(uint8_t color) {
  TextAttribute = static_cast<uint8_t>((TextAttribute & ForegroundBits) |
                                       ((color & BackgroundColors) << BackgroundShift));
}

}  // namespace ConsoleServices
