/*
 * Sizes, places and draws a pick list on top of ScrollList, which handles moving, scrolling and
 * the keys other than letters. Init measures the entries once to fix the window; DrawContents asks
 * for their texts again at each drawing. Take turns a typed letter into a move and a choice, so
 * Chosen reads the result from the highlight in either case.
 */
#include "shell/screen/pick_list.h"

#include "runtime/case_map.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/screen.h"

namespace {

constexpr u8 ScreenColumns = 80;
constexpr u8 ScreenRows = 25;
constexpr u8 EntryMargin = 2;  // blanks before each entry, and room after the widest
constexpr u8 FrameColumns = 2;

// Each owner names the keys on its own status row.
constexpr ListKey PickKeys[] = {
    {Action::Up, ListStep::Up, {}},
    {Action::Down, ListStep::Down, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Home, ListStep::First, {}},
    {Action::End, ListStep::Last, {}},
    {Action::Char, ListStep::Letter, {}},
    {Action::Enter, ListStep::Choose, {}},
    {Action::Escape, ListStep::Close, {}},
    {Action::Break, ListStep::Close, {}},
    {Action::RightClick, ListStep::Close, {}},
    {Action::Contents, ListStep::Close, {}},
};

}  // namespace

// The entries are kept by pointer, not copied, and the pointer is set first because EntryCount and
// DrawContents read through it.
WindowStatus PickList::Init(const PickEntries& entries, StringRef title, StringRef keyHelp, u16 helpTopic) {
    entries_ = &entries;
    SetKeys(PickKeys);
    u16 widest = u16(title.Length > keyHelp.Length ? title.Length : keyHelp.Length);
    for (u16 i = 0; i < entries.Count(); ++i)
        if (entries.Text(i).Length + 2 * EntryMargin > widest) widest = u16(entries.Text(i).Length + 2 * EntryMargin);
    // At most 76 columns, which leaves room for the frame and one more column at each side; longer
    // entries are cut when drawn.
    if (widest > ScreenColumns - FrameColumns - 2) widest = ScreenColumns - FrameColumns - 2;
    u8 rows = u8(entries.Count() < MaxRows ? entries.Count() : MaxRows);
    // Centres the inside of the window: a width of 20 gives columns 31 to 50, and 5 rows give rows
    // 11 to 15.
    u8 left = u8((ScreenColumns - widest) / 2 + 1);
    u8 top = u8((ScreenRows - rows) / 2 + 1);
    WindowStatus status = ScrollList::Init(left, top, u8(left + widest - 1), u8(top + rows - 1), ShellColours,
                                           WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    UseBorderChars(MenuFrame);
    AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddBorderTitle(keyHelp, TitlePosition::BottomCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddDropShadow();
    SetCursorKind(CursorKind::Hidden);
    SetHelpIndex(helpTopic);
    SetPosition(0, 0);
    return Status();
}

// Each row is padded to the full width, so that the highlight bar spans the window and a longer
// text drawn there before is wiped out. Rows past the last entry are drawn blank.
void PickList::DrawContents() {
    for (u8 row = 1; row <= PageRows(); ++row) {
        u16 index = u16(TopRow() + row - 1);
        FixedString<ScreenColumns> text;
        while (text.Length < EntryMargin) text.Append(' ');
        bool entry = index < entries_->Count();
        bool highlighted = entry && i32(index) == HighlightedEntry();
        if (entry) text.Append(entries_->Text(index).Left(u16(Width() - EntryMargin)));
        while (text.Length < Width()) text.Append(' ');
        WriteAt(text, row, 1, Attr(highlighted ? Colours().ItemHighlight : Colours().WindowText));
        u8 letter = entry ? entries_->LetterPos(index) : 0;
        // The letter is written again in its own colour, except on the highlighted row, where the
        // bar's colour stays, or where the text was cut before it. Position 1 is column 3 of the
        // row, which is index 2 of the padded text.
        if (letter != 0 && !highlighted && EntryMargin + letter <= Width())
            WriteAt(text.Ref().From(u16(EntryMargin + letter - 1)).Left(1), row, u8(EntryMargin + letter),
                    Attr(Colours().ItemLetter));
    }
}

Command PickList::Take(ListStep step, const Input& in) {
    if (step != ListStep::Letter) return ScrollList::Take(step, in);
    // The first entry with the letter wins when two share it. LetterPos must not go past the end
    // of the text, as it is used as an index unchecked.
    for (u16 i = 0; i < entries_->Count(); ++i) {
        u8 pos = entries_->LetterPos(i);
        if (pos != 0 && UpperChar(entries_->Text(i)[u16(pos - 1)]) == UpperChar(char(in.Char))) {
            // The highlight moves before the choice is reported, because Chosen returns the
            // highlighted entry.
            MoveTo(i);
            return Command::Choose;
        }
    }
    return Command::None;
}
