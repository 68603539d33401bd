#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The one seam between the program and the PC's screen, keyboard, timer and
// speaker. The DOS build links the BIOS and video-memory implementation; host
// tests link a scriptable stand-in that keeps the screen in an array.
namespace Machine {

struct Cell {
    u8 Char;
    u8 Attr;
};
static_assert(sizeof(Cell) == 2);

struct CursorState {
    u8 Row;      // 0-based
    u8 Column;   // 0-based
    u16 Shape;   // start line in the high byte, end line in the low byte
};

struct VideoInfo {
    u8 Mode;
    u8 Columns;
    u8 Rows;
    bool Monochrome;
    bool Text = true;  // the adapter shows characters, not pixels
    u16 VesaMode = 0;  // the VESA BIOS's mode number (100h and above) when it set the mode
    u8 Page = 0;       // the display page shown
    bool Blink = true; // attribute bit 7 blinks instead of brightening the background
};

VideoInfo DetectVideo();
// VideoInfo::Blink alone, as the BIOS keeps it.
bool Blinks();
// Switches a graphics mode to 80-column colour text.
void SetColourTextMode();

constexpr u8 MonochromeTextMode = 7;
constexpr u8 HighestColourTextMode = 3;
constexpr bool IsTextMode(u8 mode) { return mode <= HighestColourTextMode || mode == MonochromeTextMode; }
// Sets the mode of a display DetectVideo described and then its row count: a
// VESA mode through the VESA BIOS, any other by its number; the standard
// colour text modes get 28, 43 and 50 rows by the scan lines and font that
// give them on a VGA.
void SetDisplay(const VideoInfo& wanted);
void ShowPage(u8 page);
// The first cell of the page shown, numbered as ReadCells numbers them.
u16 ShownPageCell();
// Through the video BIOS, where it has the call (EGA and later).
void SetBlink(bool on);

// Cells are numbered row by row from the top-left corner.
void WriteCells(u16 index, const Cell* cells, u16 count);
// The characters of text from index on, all in attr.
void WriteChars(u16 index, StringRef text, u8 attr);
void ReadCells(u16 index, Cell* cells, u16 count);
void FillCells(u16 index, Cell cell, u16 count);
// The top rows x columns cells as blanks in attr, as FillCells from 0 would
// make them.
void ClearCells(u8 rows, u8 columns, u8 attr);
// Counts every change of the picture made here (cells written or filled, a
// mode set, a page shown): two equal readings mean that nothing here drew in
// between.
u16 ScreenChanges();

CursorState GetCursor();
void SetCursorPosition(u8 row, u8 column);
void SetCursorShape(u16 shape);

// Keys as the BIOS gives them: scan code in the high byte, character in the low.
bool KeyAvailable(u16& key);
u16 ReadKey();

// The mouse driver (INT 33h). Positions are text cells, 0-based.
struct MouseReport {
    u16 Buttons;  // held now: bit 0 left, bit 1 right
    u16 Count;    // presses or releases since the last question
    u8 Column;    // now, or at the last press or release
    u8 Row;
};
enum class MouseButton : u16 { Left = 0, Right = 1 };
constexpr u16 LeftHeld = 0x0001;

// Resets the driver (0000h); false when there is none: no vector, or the
// reset says so. The cursor is then hidden, in the middle of the screen.
bool ResetMouse();
void ShowMouseCursor();
void HideMouseCursor();
MouseReport MouseNow();
MouseReport MousePresses(MouseButton button);
MouseReport MouseReleases(MouseButton button);

// The BIOS tick count, 18.2 a second; it wraps.
u16 TimerTicks();

void DelayMilliseconds(u16 ms);
void Beep(u16 hertz, u16 ms);

}  // namespace Machine
