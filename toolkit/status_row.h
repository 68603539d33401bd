#pragma once

#include "runtime/fixed_string.h"

// Row 25: what the keys do on the screen the user is in. A screen's row is
// made from the table that binds its keys: the words of its rows in table
// order, two blanks between them, centred. Each screen shows its row while
// it waits; a screen opened over another gives the row back when it closes.
constexpr u8 StatusColumns = 80;
inline constexpr StringRef StatusGap = "  ";

// A row's text, made once at compile time.
struct StatusText {
    char Text[StatusColumns] = {};
    u8 Length = 0;

    constexpr StringRef Ref() const { return StringRef(Text, Length); }
};

namespace StatusRowDetail {
// Not constexpr, so a table made at compile time whose row does not fit the
// screen fails the build; a row made at run time stops before the word.
void StatusRowWiderThanTheScreen();
}  // namespace StatusRowDetail

// The row of a table whose rows have a StringRef Words (empty: the row names
// nothing).
template <typename Row, size_t N>
constexpr StatusText StatusTextOf(const Row (&rows)[N]) {
    StatusText status;
    u16 length = 0;
    for (const Row& row : rows) {
        if (row.Words.IsEmpty()) continue;
        u16 gap = length == 0 ? 0 : StatusGap.Length;
        if (length + gap + row.Words.Length > StatusColumns) {
            StatusRowDetail::StatusRowWiderThanTheScreen();
            break;
        }
        for (u16 i = 0; i < gap; ++i) status.Text[length++] = StatusGap[i];
        for (u16 i = 0; i < row.Words.Length; ++i) status.Text[length++] = row.Words[i];
    }
    status.Length = u8(length);
    return status;
}

// Draws the row and returns the one it replaced (null before the first).
const StatusText* ShowStatus(const StatusText& status);
// Draws the row ShowStatus returned again (a blank row for null).
void RestoreStatus(const StatusText* before);
// The row shown now, drawn again (after something covered row 25).
void RedrawStatus();

// Shows a screen's row for as long as it lives, then the one before.
class StatusScope {
public:
    explicit StatusScope(const StatusText& status) : before_(ShowStatus(status)) {}
    ~StatusScope() { RestoreStatus(before_); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    const StatusText* before_;
};
