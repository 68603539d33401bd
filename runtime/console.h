#pragma once

#include "runtime/fixed_string.h"
#include "runtime/pointer.h"
#include "runtime/types.h"

// The text console: writes at the cursor in the current attribute straight
// into video memory and scrolls when the cursor passes the bottom row.
// Coordinates are 1-based, as the user sees them.
namespace Console {

void Init();
// Reads the display's kind and size again, as Init does; the one record of
// them that the console and the screen toolkit share.
void DetectDisplay();

// For a full-screen program: 80-column text when the display shows fewer
// columns or graphics, page 0, and bright backgrounds instead of blinking
// (EGA and later). Every end of the program gives back what Init found.
void TakeDisplay();
// Before a child: the blinking found at start-up.
void GiveDisplayToChild();
// The display as Init found it: mode, rows, page, blinking and cursor shape.
void GiveBackDisplay();
// Init's mode by the number that sets it (a VESA mode from 100h on) and its
// blinking.
u16 StartVideoMode();
bool StartBlink();

// After a child: output follows the text screen the child left, in whatever
// columns and rows, on page 0; a graphics mode gives way to the program's own
// display first.
void FollowDisplay();
// Puts back the display the program keeps (the one Init found, or the one
// TakeDisplay chose) when it is in another mode, VESA mode or row count, and
// then page 0 and no blinking; true when it set the mode, the screen then
// cleared.
bool RestoreStartDisplay();

u8 Columns();
u8 Rows();
bool Monochrome();

extern u8 TextAttr;
// Back to the attribute found under the cursor at start-up, blink bit cleared.
void RestoreStartColour();

void Write(char c);
void Write(StringRef text);
void WriteDecimal(i32 value);
void WriteLine();
void WriteLine(StringRef text);
// Each of count lines and a line end after it, the cursor read and set once.
void WriteLines(const StringRef* lines, u16 count);
// A failure report: the text, the status in decimal and a line end.
void WriteStatus(StringRef text, u16 status);

void GotoXY(u8 column, u8 row);
void ClearScreen();  // in TextAttr, cursor to the top-left corner

// When set, a Ctrl+Break is also acted on right after output, not only at key
// waits.
extern bool BreakAfterOutput;

// Keyboard with the Ctrl+Break rule of the program's own key waits: a pending
// break writes "^C" and a line end and ends the program with exit code 255.
bool KeyPressed();
// Extended keys come as 0, then the scan code on the next call.
char ReadChar();
// One key read whole: an extended key comes back as 0, its scan code dropped.
char ReadWholeChar();
// Waits for a key (true; it waits in the buffer, unread) or for a click of
// either button (false, at click), with the Ctrl+Break rule above.
bool WaitForKeyOrClick(Pointer::Event& click);
// Waits for any key, read whole, or a click.
void WaitForAnyKey();
[[noreturn]] void BreakOff();
// A Ctrl+Break pressed while a child ran leaves its 0000h key in the keyboard
// buffer, and it is not the program's to act on: after this call the next key
// wait first reads and drops the 0000h keys at the head of the buffer. Other
// keys stay.
void DropBreakKeysAtNextWait();
// What every key wait does first.
void DropLeftBreakKeys();
// When set, BreakOff calls it first, before "^C" is written: a window that
// holds the screen at a key wait puts the screen in order.
extern void (*BeforeBreakOff)();

}  // namespace Console
