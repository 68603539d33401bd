#include "shell/help/status_line.h"

#include "toolkit/screen.h"

namespace {

constexpr u8 StatusRow = 25;
constexpr u8 StatusColumns = 80;
constexpr u8 StatusAttr = 0x70;

// One line per screen, in the order of StatusScreen; each is centred.
constexpr StringRef StatusTexts[] = {
    "F1 Help  Arrows or a letter choose, Enter runs, F9 makes, M messages, Q quits",
    "F1 Help  Type an extension to list its files, or Ctrl+Y to clear and type a name",
    "F1 Help  Enter, Tab next field  Ctrl+Y clear  Ctrl+Enter done  Esc cancel",
    "F1 Help  Arrows, PgUp, PgDn move  a letter jumps  Enter picks or opens  Esc back",
    "F1 Help  Arrows, PgUp, PgDn move  Enter edits at the message  Esc closes",
    "Arrows, PgUp, PgDn, Home, End scroll   Esc or F1 closes",
};
static_assert(sizeof StatusTexts / sizeof StatusTexts[0] == u8(StatusScreen::Help) + 1);

constexpr bool AllFit() {
    for (const StringRef& text : StatusTexts)
        if (text.Length > StatusColumns) return false;
    return true;
}
static_assert(AllFit());

StatusScreen shown = StatusScreen::Menu;

}  // namespace

StatusScreen ShowStatus(StatusScreen screen) {
    StatusScreen before = shown;
    shown = screen;
    RedrawStatus();
    return before;
}

void RedrawStatus() {
    const StringRef& text = StatusTexts[u8(shown)];
    Screen::FillArea(1, StatusRow, StatusColumns, StatusRow, ' ', StatusAttr);
    Screen::PutChars(text, StatusRow, u8((StatusColumns - text.Length) / 2 + 1));
}
