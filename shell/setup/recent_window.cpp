/*
 * Shows the recent files as a framed list with one row for each path. Init keeps a pointer to the
 * caller's list and sizes the window from its count; DrawContents reads the paths through that
 * pointer at each drawing, so the list must stay alive and unchanged in length while the window is
 * open.
 */
#include "shell/setup/recent_window.h"

#include "shell/help/help_topics.h"
#include "shell/screen/screen_constants.h"

namespace {

constexpr StringRef ListTitle(" Recent Files ");
constexpr StringRef ListKeyHelp(" Enter or double click takes the file   Esc closes ");
constexpr u8 TextColumn = 2;

// One table serves both SetKeys and the status row, so a key and its words are changed together.
constexpr ListKey RecentKeys[] = {
    {Action::Help, ListStep::Nothing, "F1 Help"},
    {Action::Up, ListStep::Up, "Arrows move"},
    {Action::Down, ListStep::Down, {}},
    {Action::Home, ListStep::First, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::End, ListStep::Last, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Enter, ListStep::Choose, "Enter or double click takes the file"},
    {Action::Escape, ListStep::Close, "Esc closes"},
    {Action::Break, ListStep::Close, {}},
    {Action::RightClick, ListStep::Close, {}},
};
constexpr StatusText RecentStatus = StatusTextOf(RecentKeys);

}  // namespace

const StatusText& RecentWindow::StatusRow() { return RecentStatus; }

WindowStatus RecentWindow::Init(const RecentFiles& list) {
    list_ = &list;
    SetPosition(0, 0);
    SetKeys(RecentKeys);
    // With Top 7 and three files the bottom is row 9. An empty list would put the bottom above the
    // top.
    WindowStatus status = ScrollList::Init(Left, Top, Right, u8(Top + list.Count() - 1), ShellColours,
                                       WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    UseBorderChars(MenuFrame);
    AddBorderTitle(ListTitle, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddBorderTitle(ListKeyHelp, TitlePosition::BottomCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddDropShadow();
    SetCursorKind(CursorKind::Hidden);
    SetHelpIndex(HelpTopic::RecentFiles);
    return Status();
}

void RecentWindow::DrawContents() {
    for (u8 i = 0; i < list_->Count(); ++i) {
        FixedString<80> text(StringRef(" "));
        // At a width of 61 a path is cut to 59 characters, which leaves a blank on either side.
        // The padding carries the highlight across the whole row.
        text.Append(list_->At(i).Left(u16(Width() - TextColumn)));
        while (text.Length < Width()) text.Append(' ');
        WriteAt(text, u8(i + 1), 1, Attr(i == HighlightedEntry() ? Colours().ItemHighlight : Colours().WindowText));
    }
}
