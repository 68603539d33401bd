/*
 * Turns 1-based, inclusive screen rectangles into runs of cells that Machine reads and writes by a
 * linear index. FillArea and SetAttributes clip their rectangle first, PutChars and WriteText
 * return at once when the start cell is off the screen, and SaveArea and RestoreArea take the
 * rectangle as given. The limits come from the screen size that Console holds.
 */
#include "toolkit/screen.h"

#include "runtime/console.h"

namespace Screen {
namespace {

constexpr u16 HiddenCursorShape = 0x2000;  // bit 5 of the start line turns the cursor off
// Size of the one-row buffers below; a clipped row must not be longer than this.
constexpr u8 MaxColumns = 132;

// Cells count from 0 along the rows: on 80 columns, row 2, column 1 gives 80.
u16 IndexOf(u8 row, u8 col) { return u16((row - 1) * Console::Columns() + (col - 1)); }

// Clips a rectangle to the screen; false when nothing is left.
bool Clip(u8& c1, u8& r1, u8& c2, u8& r2) {
    // The corners change in place, so callers go on with the clipped values.
    if (c1 < 1) c1 = 1;
    if (r1 < 1) r1 = 1;
    if (c2 > Console::Columns()) c2 = Console::Columns();
    if (r2 > Console::Rows()) r2 = Console::Rows();
    return c1 <= c2 && r1 <= r2;
}

}  // namespace

void Detect() { Console::DetectDisplay(); }

u8 Cols() { return Console::Columns(); }
u8 Rows() { return Console::Rows(); }

u8 AttrForDisplay(u8 colour, u8 mono) { return Console::Monochrome() ? mono : colour; }

void FillArea(u8 c1, u8 r1, u8 c2, u8 r2, u8 ch, u8 attr) {
    if (!Clip(c1, r1, c2, r2)) return;
    for (u8 r = r1; r <= r2; ++r) Machine::FillCells(IndexOf(r, c1), Cell{ch, attr}, u16(c2 - c1 + 1));
}

void PutChars(StringRef text, u8 row, u8 col) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    Cell cells[MaxColumns];
    u16 n = text.Length;
    // From column 78 of 80 there is room for 80 - 78 + 1 = 3 characters.
    if (n > Cols() - col + 1) n = u16(Cols() - col + 1);
    // Reading the cells first keeps their attributes; only Char changes before they go back.
    Machine::ReadCells(IndexOf(row, col), cells, n);
    for (u16 i = 0; i < n; ++i) cells[i].Char = u8(text[i]);
    Machine::WriteCells(IndexOf(row, col), cells, n);
}

void WriteText(StringRef text, u8 row, u8 col, u8 attr) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    Machine::WriteChars(IndexOf(row, col), text.Left(u16(Cols() - col + 1)), attr);
}

void SetAttributes(u8 c1, u8 r1, u8 c2, u8 r2, u8 attr) {
    if (!Clip(c1, r1, c2, r2)) return;
    Cell cells[MaxColumns];
    u16 n = u16(c2 - c1 + 1);
    for (u8 r = r1; r <= r2; ++r) {
        Machine::ReadCells(IndexOf(r, c1), cells, n);
        for (u16 i = 0; i < n; ++i) cells[i].Attr = attr;
        Machine::WriteCells(IndexOf(r, c1), cells, n);
    }
}

u16 AreaBytes(u8 c1, u8 r1, u8 c2, u8 r2) { return u16((c2 - c1 + 1) * (r2 - r1 + 1) * sizeof(Cell)); }

// Rows of the whole screen width lie one after another: those are one move.
void SaveArea(u8 c1, u8 r1, u8 c2, u8 r2, Cell* buffer) {
    u16 width = u16(c2 - c1 + 1);
    if (width == Cols()) {
        Machine::ReadCells(IndexOf(r1, c1), buffer, u16(width * (r2 - r1 + 1)));
        return;
    }
    // The buffer steps on by width, so the rows lie in it without gaps, as RestoreArea expects.
    for (u8 r = r1; r <= r2; ++r, buffer += width) Machine::ReadCells(IndexOf(r, c1), buffer, width);
}

void RestoreArea(u8 c1, u8 r1, u8 c2, u8 r2, const Cell* buffer) {
    u16 width = u16(c2 - c1 + 1);
    if (width == Cols()) {
        Machine::WriteCells(IndexOf(r1, c1), buffer, u16(width * (r2 - r1 + 1)));
        return;
    }
    for (u8 r = r1; r <= r2; ++r, buffer += width) Machine::WriteCells(IndexOf(r, c1), buffer, width);
}

CursorState SaveCursor() {
    // Machine counts rows and columns from 0, CursorState from 1.
    Machine::CursorState c = Machine::GetCursor();
    return CursorState{u8(c.Row + 1), u8(c.Column + 1), c.Shape};
}

void RestoreCursor(const CursorState& state) {
    Machine::SetCursorPosition(u8(state.Row - 1), u8(state.Column - 1));
    Machine::SetCursorShape(state.Shape);
}

void MoveCursor(u8 row, u8 col) { Machine::SetCursorPosition(u8(row - 1), u8(col - 1)); }

// Only the shape changes, so RestoreCursor with a state saved beforehand undoes this.
void HideCursor() { Machine::SetCursorShape(HiddenCursorShape); }

}  // namespace Screen
