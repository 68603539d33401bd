#include "shell/help/help_window.h"

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/environment.h"
#include "runtime/heap.h"
#include "shell/help/help_file.h"
#include "shell/help/help_topics.h"
#include "shell/screen/message_box.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/status_row.h"
#include "toolkit/keys.h"
#include "toolkit/scroll_list.h"
#include "toolkit/window.h"

namespace {

constexpr char HelpFileName[] = "DUV.HLP";
constexpr u8 AreaLeft = 6, AreaTop = 4, AreaRight = 75, AreaBottom = 21;
constexpr u8 TextColumns = AreaRight - AreaLeft + 1 - 2;  // a blank margin each side
static_assert(TextColumns == HelpFile::TextColumns);

// F1 closes: the help has no help of its own.
constexpr ListKey HelpKeys[] = {
    {Action::Up, ListStep::Up, "Arrows, PgUp, PgDn, Home, End scroll"},
    {Action::Down, ListStep::Down, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Home, ListStep::First, {}},
    {Action::End, ListStep::Last, {}},
    {Action::Escape, ListStep::Close, "Esc or F1 closes"},
    {Action::Help, ListStep::Close, {}},
    {Action::RightClick, ListStep::Close, {}},
    {Action::Break, ListStep::Close, {}},
};
constexpr StatusText HelpStatus = StatusTextOf(HelpKeys);

using HelpPage = HelpFile::Page;

// The window's save area: frame and shadow included, two bytes a cell.
constexpr u16 WindowSaveBytes = (AreaRight - AreaLeft + 1 + 4) * (AreaBottom - AreaTop + 1 + 3) * 2;
static_assert(sizeof(HelpPage) + WindowSaveBytes <= HelpMemoryBytes);

class OpenFile : public HelpFile::Source {
public:
    explicit OpenFile(u16 handle) : handle_(handle) {}
    Dos::Result<u16> Read(char* buffer, u16 size) override { return Dos::Read(handle_, buffer, size); }

private:
    u16 handle_;
};

DosPathText HelpFilePath() {
    String255 program = EnvProgramName(FindOwnEnv());
    StringRef dir(program.Text, u16(program.Length - LastPart(program).Length));
    DosPathText path;
    if (!JoinPath(dir, StringRef(HelpFileName), path)) path = StringRef(HelpFileName);
    return path;
}

enum class ReadResult : u8 { Ok, NoFile, NoTopic, Damaged };

ReadResult ReadTopic(u16 topic, HelpPage& page) {
    ZeroTerminated<DosPathText::MaxLength + 1> name(HelpFilePath());
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    if (opened.IsError()) return ReadResult::NoFile;
    u16 handle = opened.Value();
    OpenFile file(handle);
    HelpFile::Found found = HelpFile::FindTopic(file, topic, page);
    Dos::Ignore(Dos::Close(handle));
    switch (found) {
    case HelpFile::Found::Topic:
        return ReadResult::Ok;
    case HelpFile::Found::Missing:
        return ReadResult::NoTopic;
    case HelpFile::Found::Damaged:
        break;
    }
    return ReadResult::Damaged;
}

class HelpWindow : public ScrollList {
public:
    WindowStatus Init(const HelpPage& page, u16 topic) {
        page_ = &page;
        WindowStatus status = ScrollList::Init(AreaLeft, AreaTop, AreaRight, AreaBottom, ShellColours, WindowOption::Framed | WindowOption::ClearOnShow);
        if (status != WindowStatus::Ok) return status;
        UseBorderChars(MenuFrame);
        StringRef name = page.Title.IsEmpty() ? HelpTopic::ScreenOf(topic) : page.Title.Ref();
        FixedString<TextColumns + 2> title(name.IsEmpty() ? StringRef(" Help ") : StringRef(" Help: "));
        if (!name.IsEmpty()) {
            title.Append(name);
            title.Append(' ');
        }
        AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
        AddBorderTitle(StringRef(" Esc, F1 or right click closes "), TitlePosition::BottomCentre, HeaderColours.Colour,
                       HeaderColours.Mono);
        AddDropShadow();
        SetCursorKind(CursorKind::Hidden);
        return Status();
    }

    // True when Ctrl+Break closed it.
    bool RunUntilClosed() {
        SetKeys(HelpKeys);
        Run();
        return EndedBy() == Action::Break;
    }

protected:
    void DrawContents() override {
        for (u8 row = 1; row <= Height(); ++row) {
            u16 index = u16(TopRow() + row - 1);
            FixedString<TextColumns + 2> text(StringRef(" "));
            if (index < page_->Count) text.Append(page_->Lines[index]);
            while (text.Length < Width()) text.Append(' ');
            WriteAt(text, row, 1, Attr(Colours().WindowText));
        }
    }

    // Lines to scroll through, none of them to choose.
    u16 EntryCount() const override { return page_->Count; }
    bool Selectable(u16) const override { return false; }

private:
    const HelpPage* page_ = nullptr;
};

}  // namespace

bool ShowHelp(u16 topic) {
    HelpPage* page = static_cast<HelpPage*>(Runtime::ProgramHeap.Allocate(sizeof(HelpPage)));
    if (page == nullptr) {
        MessageBox(StringRef(" Not enough memory for help. Press Any Key. "), MessageKeys::AnyKey);
        return false;
    }
    ReadResult result = ReadTopic(topic, *page);
    bool broken = false;
    if (result == ReadResult::NoFile) {
        MessageBox(StringRef(" Help file DUV.HLP not found. Press Any Key. "), MessageKeys::AnyKey);
    } else if (result == ReadResult::NoTopic) {
        MessageBox(StringRef(" Help topic not found in DUV.HLP. Press Any Key. "), MessageKeys::AnyKey);
    } else if (result == ReadResult::Damaged) {
        MessageBox(StringRef(" Help file DUV.HLP is damaged. Press Any Key. "), MessageKeys::AnyKey);
    } else {
        StatusScope status(HelpStatus);
        HelpWindow window;
        if (window.Init(*page, topic) == WindowStatus::Ok) {
            broken = window.RunUntilClosed();
            window.Hide();
        } else {
            MessageBox(WindowFailureNotice(StringRef("the help window"), window.Status()), MessageKeys::AnyKey);
        }
        window.Dispose();
    }
    Runtime::ProgramHeap.Release(page);
    return broken;
}
