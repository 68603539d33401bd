#include "shell/setup/recent_window.h"

#include "shell/help/help_topics.h"
#include "shell/screen/screen_constants.h"

namespace {

constexpr StringRef ListTitle(" Recent Files ");
constexpr StringRef ListKeyHelp(" Enter or double click takes the file   Esc closes ");
constexpr u8 TextColumn = 2;

struct RecentWords {
    StringRef Words;
};
constexpr RecentWords RecentKeys[] = {
    {"F1 Help"}, {"Arrows move"}, {"Enter or double click takes the file"}, {"Esc closes"},
};
constexpr StatusText RecentStatus = StatusTextOf(RecentKeys);

}  // namespace

const StatusText& RecentWindow::StatusRow() { return RecentStatus; }

WindowStatus RecentWindow::Init(const RecentFiles& list) {
    list_ = &list;
    highlight_ = 0;
    WindowStatus status = Window::Init(Left, Top, Right, u8(Top + list.Count() - 1), ShellColours,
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
        text.Append(list_->At(i).Left(u16(Width() - TextColumn)));
        while (text.Length < Width()) text.Append(' ');
        WriteAt(text, u8(i + 1), 1, Attr(i == highlight_ ? Colours().ItemHighlight : Colours().WindowText));
    }
}

void RecentWindow::Highlight(u8 index) {
    highlight_ = index;
    if (IsShown()) DrawContents();
}

void RecentWindow::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    ShowOrRedraw();
    u8 last = u8(list_->Count() - 1);
    Command command = Command::None;
    while (command == Command::None) {
        Input in = ReadInput(KeySet::List, HelpIndex());
        switch (in.What) {
        case Action::Up:
            Highlight(highlight_ == 0 ? last : u8(highlight_ - 1));
            break;
        case Action::Down:
            Highlight(highlight_ == last ? 0 : u8(highlight_ + 1));
            break;
        case Action::Home:
        case Action::PageUp:
            Highlight(0);
            break;
        case Action::End:
        case Action::PageDown:
            Highlight(last);
            break;
        case Action::Enter:
            command = Command::Choose;
            break;
        case Action::Break:
        case Action::Escape:
        case Action::RightClick:
            command = Command::Escape;
            break;
        case Action::Click: {
            WindowSpot spot = Locate(in.Row, in.Column);
            if (spot.Where != Spot::Inside || spot.Row == 0 || spot.Row > list_->Count()) break;
            Highlight(u8(spot.Row - 1));
            if (doubleClick_.Second(highlight_, in.Ticks)) command = Command::Choose;
            break;
        }
        default:
            break;
        }
    }
    SetLastCommand(command);
}
