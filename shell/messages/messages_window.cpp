/*
 * Shows a tool's captured lines in a framed scrolling list where only the messages can be
 * highlighted. Init builds the title, the notes and the starting highlight; after that the
 * ScrollList base hands key steps to Take and has the page painted by DrawContents. One row index
 * serves both kinds of row: below the list's count it is a captured line, from there up to
 * RowCount a note. The message list is kept by pointer and must outlive the window.
 */
#include "shell/messages/messages_window.h"

#include "runtime/decimal.h"
#include "shell/compiler_output/message_counts.h"
#include "shell/help/help_topics.h"
#include "shell/screen/screen_constants.h"

namespace {

// Each marker below, the blank one too, is this wide, so the lines stay aligned and TextColumns
// can subtract one fixed width.
constexpr u8 MarkerColumns = 2;
constexpr char ErrorMarker[] = "\x10 ";    // ►
constexpr char WarningMarker[] = "\xFE ";  // ■
constexpr char Unmarked[] = "  ";
constexpr StringRef KeyHelp = " Enter or double click edits at the message   Esc or right click closes ";
constexpr u16 BytesPerKb = 1024;
constexpr u16 SideStep = 8;

// What the capture left out, after the lines.
StringRef CaptureEndNote(CaptureEnd end) {
    switch (end) {
    case CaptureEnd::DiskFull:
        return StringRef("The output may be incomplete: the disk was full.");
    case CaptureEnd::ReadFailed:
        return StringRef("The output may be incomplete: the capture file could not be read.");
    case CaptureEnd::Whole:
        break;
    }
    return StringRef();
}

constexpr ListKey MessagesKeys[] = {
    {Action::Help, ListStep::Nothing, "F1 Help"},
    {Action::Up, ListStep::Up, "Arrows, PgUp, PgDn move"},
    {Action::Down, ListStep::Down, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Home, ListStep::First, {}},
    {Action::End, ListStep::Last, {}},
    {Action::Left, ListStep::Left, {}},
    {Action::Right, ListStep::Right, {}},
    {Action::Enter, ListStep::Choose, "Enter edits at the message"},
    {Action::Escape, ListStep::Close, "Esc closes"},
    {Action::Break, ListStep::Close, {}},
    {Action::RightClick, ListStep::Close, {}},
    {Action::UserScreen, ListStep::Close, {}},
};
constexpr StatusText MessagesStatus = StatusTextOf(MessagesKeys);

}  // namespace

const StatusText& MessagesWindow::StatusRow() { return MessagesStatus; }

WindowStatus MessagesWindow::Init(const MessageList& list, i32 start) {
    list_ = &list;
    // Cleared so that a second Init does not add its notes after those of the first.
    noteCount_ = 0;
    SetKeys(MessagesKeys);
    WindowStatus status =
        ScrollList::Init(Left, Top, Right, Bottom, ShellColours, WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    UseBorderChars(MenuFrame);
    FixedString<MessageList::TitleMax + 40> title;
    title.Append(' ');
    title.Append(list.Title());
    title.Append(StringRef(" ("));
    title.Append(CountsInWords(CountMessages(list)));
    title.Append(StringRef(") "));
    AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddBorderTitle(KeyHelp, TitlePosition::BottomCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddDropShadow();
    SetCursorKind(CursorKind::Hidden);
    SetHelpIndex(HelpTopic::Messages);

    // Lack of memory is told alone, without the count of dropped lines. Nothing counts as captured
    // only when no line was kept and none was dropped, so this note and the one about dropped
    // lines cannot both appear.
    if (list.NoMemory()) {
        AddNote(StringRef("Not enough memory to keep the output."));
    } else if (list.Count() == 0 && list.Dropped() == 0) {
        AddNote(StringRef("Nothing was captured."));
    }
    if (list.Dropped() != 0 && !list.NoMemory()) {
        FixedString<72> note(StringRef("... "));
        note.Append(Decimal(list.Dropped()));
        note.Append(list.Dropped() == 1 ? StringRef(" more line") : StringRef(" more lines"));
        note.Append(StringRef(" not kept: the list keeps "));
        if (list.Full() == MessageList::Limit::Lines) {
            note.Append(Decimal(u32(MessageList::MaxLines)));
            note.Append(StringRef(" lines."));
        } else {
            note.Append(Decimal(u32(MessageList::TextBytes / BytesPerKb)));
            note.Append(StringRef(" KB of text."));
        }
        AddNote(note);
    }
    StringRef endNote = CaptureEndNote(list.End());
    if (!endNote.IsEmpty()) AddNote(endNote);
    if (!list.Ending().IsEmpty()) AddNote(list.Ending());

    // Measured once here, since MaxLeft uses it to limit every sideways scroll.
    widest_ = 0;
    for (u16 i = 0; i < list.Count(); ++i)
        if (list.Line(i).Length > widest_) widest_ = list.Line(i).Length;
    left_ = 0;
    // A start that is out of range or not on a message gives way to the first message. With no
    // message at all, first is NoEntry and nothing is highlighted.
    i32 first = start >= 0 && start < list.Count() && list.IsMessage(u16(start)) ? start : NextSelectable(NoEntry, 1);
    SetPosition(first, 0);
    // The page was first set to the top, so Shows tells whether the message lies on the first
    // page. If not, it becomes the top row unless that would scroll past the end: with MaxTop 30,
    // message 25 goes to the top, while message 40 is shown on the page that starts at 30.
    if (first != NoEntry && !Shows(first)) SetPosition(first, u16(first < MaxTop() ? first : MaxTop()));
    return Status();
}

void MessagesWindow::AddNote(StringRef text) {
    // A note past NotesMax is dropped silently. Init adds three at most: one on memory, emptiness
    // or dropped lines, one on the capture's end and one on the run's ending.
    if (noteCount_ < NotesMax) notes_[noteCount_++] = text;
}

void MessagesWindow::DrawRow(u8 row) {
    // Window rows count from 1 and entries from 0: with TopRow 10, row 1 shows entry 10.
    i32 index = TopRow() + row - 1;
    FixedString<80> text;
    ColourPair pair = Colours().WindowText;
    if (index < list_->Count()) {
        bool message = list_->IsMessage(u16(index));
        StringRef line = list_->Line(u16(index));
        text.Append(StringRef(!message ? Unmarked : IsErrorMessage(line) ? ErrorMarker : WarningMarker));
        // Only the line's text moves sideways; the marker stays in the first columns.
        text.Append(line.From(left_).Left(TextColumns()));
        if (index == HighlightedEntry())
            pair = Colours().ItemHighlight;
        else if (message)
            pair = Colours().ItemLetter;
    } else if (index < RowCount()) {
        text.Append(StringRef(Unmarked));
        // Notes ignore left_, so they remain readable however far the lines are scrolled.
        text.Append(notes_[index - list_->Count()]);
        pair = Colours().Prompt;
    }
    while (text.Length < Width()) text.Append(' ');
    // The text has been padded to the full width, so it also wipes what a longer line left on this
    // row.
    WriteAt(text, row, 1, Attr(pair));
}

u16 MessagesWindow::TextColumns() const { return u16(Width() - MarkerColumns); }

void MessagesWindow::DrawContents() {
    for (u8 row = 1; row <= PageRows(); ++row) DrawRow(row);
}

// The parameter is signed so that a step below zero can be caught: from column 0, Left asks for -8
// and gets 0. In a u16 that would wrap to a large column and end up at MaxLeft.
void MessagesWindow::ScrollSideways(i32 left) {
    if (left > MaxLeft()) left = MaxLeft();
    if (left < 0) left = 0;
    left_ = u16(left);
    if (IsShown()) DrawContents();
}

// The last message in sight, even when the last page shows none.
void MessagesWindow::HighlightLast() {
    // The search runs backwards from one past the last line, so the last line itself can be found.
    i32 last = NextSelectable(list_->Count(), -1);
    if (last != NoEntry) MoveTo(last);
}

Command MessagesWindow::Take(ListStep step, const Input& in) {
    i32 pageRows = PageRows();
    switch (step) {
    case ListStep::PageDown:
        ScrollTo(TopRow() + pageRows);
        // Without this, paging onto a last page that holds only plain lines or notes would leave
        // no highlight in sight.
        if (TopRow() == MaxTop() && !Shows(HighlightedEntry())) HighlightLast();
        break;
    case ListStep::PageUp:
        ScrollTo(TopRow() - pageRows);
        break;
    case ListStep::First:
        // The highlight moves first with the page unchanged, then the page scrolls. The drawing
        // after it makes the new highlight appear even when the window was already at the top.
        SetPosition(NextSelectable(NoEntry, 1), TopRow());
        ScrollTo(0);
        if (IsShown()) DrawContents();
        break;
    case ListStep::Last:
        ScrollTo(MaxTop());
        HighlightLast();
        break;
    case ListStep::Left:
        ScrollSideways(left_ - SideStep);
        break;
    case ListStep::Right:
        ScrollSideways(left_ + SideStep);
        break;
    default:
        // Single-line moves, choosing and closing are left to the base, and its command is passed
        // on.
        return ScrollList::Take(step, in);
    }
    return Command::None;
}
