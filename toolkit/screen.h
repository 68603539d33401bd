#pragma once

#include "runtime/fixed_string.h"
#include "runtime/machine.h"
#include "toolkit/colours.h"

// Direct screen access. Columns and rows are 1-based; rectangles are
// inclusive. Everything outside the detected screen is clipped.
namespace Screen {

using Cell = Machine::Cell;

// Display detection: colour or monochrome, columns and rows from the BIOS,
// kept by the console.
void Detect();

u8 Cols();
u8 Rows();

u8 AttrForDisplay(u8 colour, u8 mono);
inline u8 AttrForDisplay(ColourPair pair) { return AttrForDisplay(pair.Colour, pair.Mono); }

void FillArea(u8 c1, u8 r1, u8 c2, u8 r2, u8 ch, u8 attr);
// Writes characters and leaves the attributes of the cells as they are.
void PutChars(StringRef text, u8 row, u8 col);
// Writes characters in one attribute, cut at the right edge.
void WriteText(StringRef text, u8 row, u8 col, u8 attr);
// Changes attributes only.
void SetAttributes(u8 c1, u8 r1, u8 c2, u8 r2, u8 attr);

u16 AreaBytes(u8 c1, u8 r1, u8 c2, u8 r2);
// Copy the cells of a rectangle, row by row, to and from a buffer of
// AreaBytes bytes. The rectangle must lie on the screen.
void SaveArea(u8 c1, u8 r1, u8 c2, u8 r2, Cell* buffer);
void RestoreArea(u8 c1, u8 r1, u8 c2, u8 r2, const Cell* buffer);

// Cursor, 1-based.
struct CursorState {
    u8 Row;
    u8 Column;
    u16 Shape;
};
CursorState SaveCursor();
void RestoreCursor(const CursorState& state);
void MoveCursor(u8 row, u8 col);
void HideCursor();

}  // namespace Screen
