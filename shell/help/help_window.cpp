#include "shell/help/help_window.h"

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/environment.h"
#include "runtime/heap.h"
#include "shell/screen/message_box.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/status_row.h"
#include "toolkit/keys.h"
#include "toolkit/window.h"

namespace {

constexpr char HelpFileName[] = "DUV.HLP";
constexpr char TopicMark = '@';
constexpr u8 AreaLeft = 6, AreaTop = 4, AreaRight = 75, AreaBottom = 21;
constexpr u8 TextColumns = AreaRight - AreaLeft + 1 - 2;  // a blank margin each side
constexpr u16 MaxLines = 48;
constexpr u16 ChunkBytes = 256;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr u8 DecimalBase = 10;

using HelpLine = FixedString<TextColumns>;

struct HelpWords {
    StringRef Words;
};
constexpr HelpWords HelpKeys[] = {{"Arrows, PgUp, PgDn, Home, End scroll"}, {"Esc or F1 closes"}};
constexpr StatusText HelpStatus = StatusTextOf(HelpKeys);

// One topic as read from the file: on the heap only while it is shown.
struct HelpPage {
    FixedString<TextColumns> Title;
    u16 Count;
    HelpLine Lines[MaxLines];
};

// The window's save area: frame and shadow included, two bytes a cell.
constexpr u16 WindowSaveBytes = (AreaRight - AreaLeft + 1 + 4) * (AreaBottom - AreaTop + 1 + 3) * 2;
static_assert(sizeof(HelpPage) + WindowSaveBytes <= HelpMemoryBytes);

enum class ReadResult : u8 { Ok, NotFound, Damaged };

// The lines of an open file, CR LF or LF ended; a line wider than the window
// makes the file damaged.
class LineReader {
public:
    explicit LineReader(u16 handle) : handle_(handle) {}

    // False at the end of the file, or with Damaged() after a bad line or a
    // read error.
    bool Next(HelpLine& line) {
        line.Clear();
        bool any = false;
        for (;;) {
            if (at_ == filled_ && !Fill()) return any && !damaged_;
            char c = chunk_[at_++];
            any = true;
            if (c == LineFeed) return true;
            if (c == CarriageReturn) continue;
            if (line.Length == TextColumns) {
                damaged_ = true;
                return false;
            }
            line.Append(c);
        }
    }
    bool Damaged() const { return damaged_; }

private:
    bool Fill() {
        u16 read = 0;
        if (Dos::Read(handle_, chunk_, ChunkBytes, read) != Dos::Ok) damaged_ = true;
        at_ = 0;
        filled_ = damaged_ ? 0 : read;
        return filled_ != 0;
    }

    u16 handle_;
    char chunk_[ChunkBytes];
    u16 at_ = 0;
    u16 filled_ = 0;
    bool damaged_ = false;
};

// The topic number of a mark line "@<number> <title>", with its title; false
// for any other line.
bool ParseMark(const HelpLine& line, u16& topic, StringRef& title) {
    if (line.Length < 2 || line.Text[0] != TopicMark) return false;
    u16 i = 1;
    u32 number = 0;
    while (i < line.Length && line.Text[i] >= '0' && line.Text[i] <= '9' && number <= NoHelpTopic) {
        number = number * DecimalBase + u32(line.Text[i] - '0');
        ++i;
    }
    if (i == 1 || number >= NoHelpTopic) return false;
    topic = u16(number);
    if (i < line.Length && line.Text[i] == ' ') ++i;
    title = StringRef(line.Text + i, u16(line.Length - i));
    return true;
}

DosPathText HelpFilePath() {
    String255 program = EnvProgramName(FindOwnEnv());
    StringRef dir(program.Text, u16(program.Length - LastPart(program).Length));
    DosPathText path;
    if (!JoinPath(dir, StringRef(HelpFileName), path)) path = StringRef(HelpFileName);
    return path;
}

ReadResult ReadTopic(u16 topic, HelpPage& page) {
    ZeroTerminated<DosPathText::MaxLength + 1> name(HelpFilePath());
    u16 handle;
    if (Dos::Open(name.Text, Dos::OpenMode::Read, handle) != Dos::Ok) return ReadResult::NotFound;
    LineReader reader(handle);
    HelpLine line;
    bool found = false;
    bool marked = false;  // a file that starts with anything but a mark is not a help file
    page.Count = 0;
    while (reader.Next(line)) {
        u16 number;
        StringRef title;
        bool mark = ParseMark(line, number, title);
        if (!marked && !mark) break;
        marked = true;
        if (mark) {
            if (found) break;
            found = number == topic;
            if (found) page.Title = title;
        } else if (found) {
            if (page.Count == MaxLines) break;
            page.Lines[page.Count++] = line;
        }
    }
    Dos::Ignore(Dos::Close(handle));
    if (reader.Damaged() || !marked || !found) return ReadResult::Damaged;
    while (page.Count > 0 && page.Lines[page.Count - 1].Length == 0) --page.Count;
    return ReadResult::Ok;
}

class HelpWindow : public Window {
public:
    WindowStatus Init(const HelpPage& page) {
        page_ = &page;
        WindowStatus status = Window::Init(AreaLeft, AreaTop, AreaRight, AreaBottom, ShellColours, WindowOption::Framed | WindowOption::ClearOnShow);
        if (status != WindowStatus::Ok) return status;
        UseBorderChars(MenuFrame);
        FixedString<TextColumns + 2> title(StringRef(" Help: "));
        title.Append(page.Title);
        title.Append(' ');
        AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
        AddBorderTitle(StringRef(" Esc, F1 or right click closes "), TitlePosition::BottomCentre, HeaderColours.Colour,
                       HeaderColours.Mono);
        AddDropShadow();
        SetCursorKind(CursorKind::Hidden);
        return Status();
    }

    // True when Ctrl+Break closed it.
    bool Run() {
        ShowOrRedraw();
        for (;;) {
            Input in = ReadInput(KeySet::List);
            switch (in.What) {
            case Action::Up:
                ScrollTo(i32(top_) - 1);
                break;
            case Action::Down:
                ScrollTo(i32(top_) + 1);
                break;
            case Action::PageUp:
                ScrollTo(i32(top_) - Height());
                break;
            case Action::PageDown:
                ScrollTo(i32(top_) + Height());
                break;
            case Action::Home:
                ScrollTo(0);
                break;
            case Action::End:
                ScrollTo(MaxTop());
                break;
            case Action::Click: {
                Spot where = Locate(in.Row, in.Column).Where;
                if (where == Spot::TopLine) ScrollTo(i32(top_) - Height());
                if (where == Spot::BottomLine) ScrollTo(i32(top_) + Height());
                break;
            }
            case Action::Break:
                return true;
            case Action::Escape:
            case Action::Help:
            case Action::RightClick:
                return false;
            default:
                break;
            }
        }
    }

protected:
    void DrawContents() override {
        for (u8 row = 1; row <= Height(); ++row) {
            u16 index = u16(top_ + row - 1);
            FixedString<TextColumns + 2> text(StringRef(" "));
            if (index < page_->Count) text.Append(page_->Lines[index]);
            while (text.Length < Width()) text.Append(' ');
            WriteAt(text, row, 1, Attr(Colours().WindowText));
        }
    }

private:
    i32 MaxTop() const { return page_->Count > Height() ? i32(page_->Count - Height()) : 0; }
    void ScrollTo(i32 top) {
        if (top > MaxTop()) top = MaxTop();
        if (top < 0) top = 0;
        if (u16(top) == top_) return;
        top_ = u16(top);
        DrawContents();
    }

    const HelpPage* page_ = nullptr;
    u16 top_ = 0;
};

}  // namespace

bool ShowHelp(u16 topic) {
    HelpPage* page = static_cast<HelpPage*>(Runtime::ProgramHeap.Allocate(sizeof(HelpPage)));
    if (page == nullptr) {
        MessageBox(StringRef(" Not enough memory for help. Press Any Key. "), false);
        return false;
    }
    ReadResult result = ReadTopic(topic, *page);
    bool broken = false;
    if (result == ReadResult::NotFound) {
        MessageBox(StringRef(" Help file DUV.HLP not found. Press Any Key. "), false);
    } else if (result == ReadResult::Damaged) {
        MessageBox(StringRef(" Help file DUV.HLP is damaged. Press Any Key. "), false);
    } else {
        StatusScope status(HelpStatus);
        HelpWindow window;
        if (window.Init(*page) == WindowStatus::Ok) {
            broken = window.Run();
            window.Hide();
        } else {
            MessageBox(WindowFailureNotice(StringRef("the help window"), window.Status()), false);
        }
        window.Dispose();
    }
    Runtime::ProgramHeap.Release(page);
    return broken;
}
