#include "shell/messages/messages_window.h"

#include "runtime/decimal.h"
#include "shell/help/help_topics.h"
#include "shell/screen/screen_constants.h"

namespace {

constexpr u8 MarkerColumns = 2;
constexpr char Marker[] = "\x10 ";  // ►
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

struct MessagesWords {
    StringRef Words;
};
constexpr MessagesWords MessagesKeys[] = {
    {"F1 Help"}, {"Arrows, PgUp, PgDn move"}, {"Enter edits at the message"}, {"Esc closes"},
};
constexpr StatusText MessagesStatus = StatusTextOf(MessagesKeys);

}  // namespace

const StatusText& MessagesWindow::StatusRow() { return MessagesStatus; }

WindowStatus MessagesWindow::Init(const MessageList& list) {
    list_ = &list;
    noteCount_ = 0;
    WindowStatus status =
        Window::Init(Left, Top, Right, Bottom, ShellColours, WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    UseBorderChars(MenuFrame);
    FixedString<MessageList::TitleMax + 2> title;
    title.Append(' ');
    title.Append(list.Title());
    title.Append(' ');
    AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddBorderTitle(KeyHelp, TitlePosition::BottomCentre, HeaderColours.Colour, HeaderColours.Mono);
    AddDropShadow();
    SetCursorKind(CursorKind::Hidden);
    SetHelpIndex(HelpTopic::Messages);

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

    widest_ = 0;
    for (u16 i = 0; i < list.Count(); ++i)
        if (list.Line(i).Length > widest_) widest_ = list.Line(i).Length;
    left_ = 0;
    top_ = 0;
    highlight_ = NextMessage(None, 1);
    if (highlight_ != None && !Shows(highlight_)) top_ = u16(highlight_ < MaxTop() ? highlight_ : MaxTop());
    return Status();
}

void MessagesWindow::AddNote(StringRef text) {
    if (noteCount_ < NotesMax) notes_[noteCount_++] = text;
}

i32 MessagesWindow::NextMessage(i32 from, i32 step) const {
    for (i32 i = from + step; i >= 0 && i < list_->Count(); i += step)
        if (list_->IsMessage(u16(i))) return i;
    return None;
}

void MessagesWindow::DrawRow(u8 row) {
    i32 index = top_ + row - 1;
    FixedString<80> text;
    ColourPair pair = Colours().WindowText;
    if (index < list_->Count()) {
        bool message = list_->IsMessage(u16(index));
        text.Append(StringRef(message ? Marker : Unmarked));
        text.Append(list_->Line(u16(index)).From(left_).Left(TextColumns()));
        if (index == highlight_)
            pair = Colours().ItemHighlight;
        else if (message)
            pair = Colours().ItemLetter;
    } else if (index < Total()) {
        text.Append(StringRef(Unmarked));
        text.Append(notes_[index - list_->Count()]);
        pair = Colours().Prompt;
    }
    while (text.Length < Width()) text.Append(' ');
    WriteAt(text, row, 1, Attr(pair));
}

u16 MessagesWindow::TextColumns() const { return u16(Width() - MarkerColumns); }

void MessagesWindow::DrawContents() {
    for (u8 row = 1; row <= PageRows(); ++row) DrawRow(row);
}

void MessagesWindow::ScrollTo(i32 top) {
    if (top > MaxTop()) top = MaxTop();
    if (top < 0) top = 0;
    top_ = u16(top);
    if (!Shows(highlight_)) {
        i32 first = NextMessage(top_ - 1, 1);
        if (Shows(first)) highlight_ = first;
    }
    if (IsShown()) DrawContents();
}

void MessagesWindow::ScrollSideways(i32 left) {
    if (left > MaxLeft()) left = MaxLeft();
    if (left < 0) left = 0;
    left_ = u16(left);
    if (IsShown()) DrawContents();
}

// The last message in sight, even when the last page shows none.
void MessagesWindow::HighlightLast() {
    i32 last = NextMessage(list_->Count(), -1);
    if (last != None) Highlight(last);
}

void MessagesWindow::Highlight(i32 index) {
    highlight_ = index;
    if (index < top_)
        top_ = u16(index);
    else if (index >= top_ + PageRows())
        top_ = u16(index - PageRows() + 1);
    if (IsShown()) DrawContents();
}

Command MessagesWindow::Click(const Input& in) {
    WindowSpot spot = Locate(in.Row, in.Column);
    switch (spot.Where) {
    case Spot::TopLine:
        ScrollTo(top_ - PageRows());
        break;
    case Spot::BottomLine:
        ScrollTo(top_ + PageRows());
        break;
    case Spot::Inside: {
        i32 index = top_ + spot.Row - 1;
        if (index >= list_->Count() || !list_->IsMessage(u16(index))) break;
        Highlight(index);
        if (doubleClick_.Second(u16(index), in.Ticks)) return Command::Choose;
        break;
    }
    default:
        break;
    }
    return Command::None;
}

void MessagesWindow::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    ShowOrRedraw();
    Command command = Command::None;
    while (command == Command::None) {
        Input in = ReadInput(KeySet::List, HelpIndex());
        i32 pageRows = PageRows();
        switch (in.What) {
        case Action::Down:
        case Action::Up: {
            i32 step = in.What == Action::Down ? 1 : -1;
            i32 from = Shows(highlight_) ? highlight_ : (step > 0 ? top_ - 1 : top_ + pageRows);
            i32 next = NextMessage(from, step);
            if (next != None)
                Highlight(next);
            else
                ScrollTo(top_ + step);
            break;
        }
        case Action::PageDown:
            ScrollTo(top_ + pageRows);
            if (top_ == MaxTop() && !Shows(highlight_)) HighlightLast();
            break;
        case Action::PageUp:
            ScrollTo(top_ - pageRows);
            break;
        case Action::Home:
            highlight_ = NextMessage(None, 1);
            ScrollTo(0);
            break;
        case Action::End:
            ScrollTo(MaxTop());
            HighlightLast();
            break;
        case Action::Left:
            ScrollSideways(left_ - SideStep);
            break;
        case Action::Right:
            ScrollSideways(left_ + SideStep);
            break;
        case Action::Enter:
            if (Shows(highlight_))
                command = Command::Choose;
            else
                ErrorBeep();
            break;
        case Action::Break:
        case Action::Escape:
        case Action::RightClick:
            command = Command::Escape;
            break;
        case Action::Click:
            command = Click(in);
            break;
        default:
            break;
        }
    }
    SetLastCommand(command);
}
