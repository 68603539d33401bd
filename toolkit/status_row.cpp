/*
 * Draws row 25 from the StatusText that shown points to; only the pointer is kept, so the text
 * must outlive its display.
 */
#include "toolkit/status_row.h"

#include "toolkit/screen.h"

namespace {

constexpr u8 StatusRow = 25;
constexpr u8 StatusAttr = 0x70;

const StatusText* shown = nullptr;

}  // namespace

void StatusRowDetail::StatusRowWiderThanTheScreen() {}

const StatusText* ShowStatus(const StatusText& status) {
    const StatusText* before = shown;
    shown = &status;
    RedrawStatus();
    return before;
}

void RedrawStatus() {
    Screen::FillArea(1, StatusRow, StatusColumns, StatusRow, ' ', StatusAttr);
    if (shown == nullptr) return;
    StringRef text = shown->Ref();
    // PutChars keeps the attributes FillArea has just set; 30 characters start at column 26.
    Screen::PutChars(text, StatusRow, u8((StatusColumns - text.Length) / 2 + 1));
}

void RestoreStatus(const StatusText* before) {
    shown = before;
    RedrawStatus();
}
