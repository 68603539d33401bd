/*
 * Shows the help of one topic in a scrolling window, or a list of topics to pick from. ShowHelp
 * chooses between them and reports Ctrl+Break as true. ShowTopic and ShowContents follow the same
 * steps: take a heap block, read the file into it and close the file, run a window over the block,
 * dispose of the window, give the block back. The windows refer to the block while they run, so
 * that order matters. A failure to read, to get memory or to open a window ends in a message box.
 */
#include "shell/help/help_window.h"

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/environment.h"
#include "runtime/heap.h"
#include "shell/help/help_file.h"
#include "shell/help/help_topics.h"
#include "shell/screen/message_box.h"
#include "shell/screen/pick_list.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/status_row.h"
#include "toolkit/keys.h"
#include "toolkit/scroll_list.h"
#include "toolkit/window.h"

namespace {

constexpr char HelpFileName[] = "DUV.HLP";
constexpr u8 AreaLeft = 6, AreaTop = 4, AreaRight = 75, AreaBottom = 21;
// Columns 6 to 75 are 70 cells, which leaves 68 for text.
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
    {Action::Contents, ListStep::Close, {}},
};
constexpr StatusText HelpStatus = StatusTextOf(HelpKeys);

using HelpPage = HelpFile::Page;

// The window's save area: frame and shadow included, two bytes a cell.
constexpr u16 WindowSaveBytes = (AreaRight - AreaLeft + 1 + 4) * (AreaBottom - AreaTop + 1 + 3) * 2;
// The page stays allocated while the window is open, so both must fit together: 74 by 21 cells at
// two bytes are 3108 bytes beside the page.
static_assert(sizeof(HelpPage) + WindowSaveBytes <= HelpMemoryBytes);

// Lets the file scans read from an open DOS handle. It does not own the handle: whoever opened it
// closes it after the scan.
class OpenFile : public HelpFile::Source {
public:
    explicit OpenFile(u16 handle) : handle_(handle) {}
    Dos::Result<u16> Read(char* buffer, u16 size) override { return Dos::Read(handle_, buffer, size); }

private:
    u16 handle_;
};

// Looks for the help file beside the program: the program's path without its last part, joined
// with the file name. When the joined path cannot be made, the bare name remains, which DOS looks
// up in the current directory.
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
    // Closed before the outcome is looked at, so a missing topic or a damaged file leaves no
    // handle open.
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

// The topics by title, for the contents list: a topic whose mark gives no
// title by its screen's name.
class ContentsEntries : public PickEntries {
public:
    // Keeps a reference, so the contents must outlive the list; ShowContents releases them after
    // Dispose.
    explicit ContentsEntries(const HelpFile::Contents& contents) : contents_(contents) {}
    u16 Count() const override { return contents_.Count; }
    StringRef Text(u16 index) const override {
        const auto& title = contents_.Titles[index];
        return title.IsEmpty() ? HelpTopic::ScreenOf(contents_.Topics[index]) : title.Ref();
    }
    u8 LetterPos(u16) const override { return 0; }

private:
    const HelpFile::Contents& contents_;
};
// The contents and their list share the same budget: 40 title characters and 8 more cells a row,
// three rows beyond MaxRows, two bytes a cell.
static_assert(sizeof(HelpFile::Contents) + (HelpFile::ContentsTitleMax + 8) * (PickList::MaxRows + 3) * 2 <=
              HelpMemoryBytes);

ReadResult ReadContents(HelpFile::Contents& contents) {
    ZeroTerminated<DosPathText::MaxLength + 1> name(HelpFilePath());
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    if (opened.IsError()) return ReadResult::NoFile;
    u16 handle = opened.Value();
    OpenFile file(handle);
    HelpFile::Found found = HelpFile::ListTopics(file, contents);
    Dos::Ignore(Dos::Close(handle));
    // A file without topics is told as Damaged too, so NoTopic does not come from here.
    return found == HelpFile::Found::Topic ? ReadResult::Ok : ReadResult::Damaged;
}

// How a topic's window closed.
enum class HelpEnd : u8 { Closed, Broken, Contents };

// The line at the foot of every topic, after one blank line.
constexpr StringRef ContentsLine = "Shift+F1 or a click here: Help: Contents, every topic by title";
constexpr u16 FootLines = 2;

// A scrolling view of one page. It holds a pointer to the page, so Init must come before
// RunUntilClosed and the page must stay allocated until the window is disposed of.
class HelpWindow : public ScrollList {
public:
    WindowStatus Init(const HelpPage& page, u16 topic) {
        // Set before the base Init, so the page is in place should the base class ask for
        // EntryCount or DrawContents.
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

    HelpEnd RunUntilClosed() {
        SetKeys(HelpKeys);
        Run();
        // HelpKeys lets the Contents key close the window like Escape, so EndedBy has to tell them
        // apart. Choose comes from a click on the contents line, since no line is selectable.
        if (LastCommand() == Command::Choose || EndedBy() == Action::Contents) return HelpEnd::Contents;
        return EndedBy() == Action::Break ? HelpEnd::Broken : HelpEnd::Closed;
    }

protected:
    void DrawContents() override {
        for (u8 row = 1; row <= Height(); ++row) {
            // Rows count from 1 and entries from 0: with TopRow() at 3, row 1 shows entry 3.
            u16 index = u16(TopRow() + row - 1);
            FixedString<TextColumns + 2> text(StringRef(" "));
            // For a page of 10 lines EntryCount is 12: entries 0 to 9 are text, 10 stays blank and
            // 11 is the contents line. Rows past the end are blank as well, and the padding to
            // Width() wipes what a longer line left there before scrolling.
            bool foot = index == EntryCount() - 1;
            if (index < page_->Count) text.Append(page_->Lines[index]);
            if (foot) text.Append(ContentsLine);
            while (text.Length < Width()) text.Append(' ');
            WriteAt(text, row, 1, Attr(foot ? Colours().ItemLetter : Colours().WindowText));
        }
    }

    // Lines to scroll through, none of them to choose; the contents line after them.
    u16 EntryCount() const override { return u16(page_->Count + FootLines); }
    bool Selectable(u16) const override { return false; }
    // A click on the contents line opens the contents.
    Command Click(const Input& in) override {
        WindowSpot spot = Locate(in.Row, in.Column);
        // The same sum as in DrawContents: with TopRow() at 3, a click on row 9 is entry 11, the
        // contents line of a 10-line page.
        if (spot.Where == Spot::Inside && TopRow() + spot.Row - 1 == EntryCount() - 1) return Command::Choose;
        return ScrollList::Click(in);
    }

private:
    const HelpPage* page_ = nullptr;
};

}  // namespace

namespace {

constexpr StringRef NoMemoryNotice = " Not enough memory for help. Press Any Key. ";

void TellReadResult(ReadResult result) {
    if (result == ReadResult::NoFile) {
        MessageBox(StringRef(" Help file DUV.HLP not found. Press Any Key. "), MessageKeys::AnyKey);
    } else if (result == ReadResult::NoTopic) {
        MessageBox(StringRef(" Help topic not found in DUV.HLP. Press Any Key. "), MessageKeys::AnyKey);
    } else if (result == ReadResult::Damaged) {
        MessageBox(StringRef(" Help file DUV.HLP is damaged. Press Any Key. "), MessageKeys::AnyKey);
    }
}

HelpEnd ShowTopic(u16 topic) {
    // The 48 lines of 68 characters alone take more than 3 KB, hence the heap. No constructor runs
    // on the block; FindTopic sets Count and Title itself before it fills in lines.
    HelpPage* page = static_cast<HelpPage*>(Runtime::ProgramHeap.Allocate(sizeof(HelpPage)));
    if (page == nullptr) {
        MessageBox(NoMemoryNotice, MessageKeys::AnyKey);
        return HelpEnd::Closed;
    }
    ReadResult result = ReadTopic(topic, *page);
    HelpEnd end = HelpEnd::Closed;
    if (result != ReadResult::Ok) {
        TellReadResult(result);
    } else {
        StatusScope status(HelpStatus);
        HelpWindow window;
        if (window.Init(*page, topic) == WindowStatus::Ok) {
            end = window.RunUntilClosed();
            window.Hide();
        } else {
            MessageBox(WindowFailureNotice(StringRef("the help window"), window.Status()), MessageKeys::AnyKey);
        }
        // Runs whether or not Init succeeded, and before the page under the window is released.
        window.Dispose();
    }
    Runtime::ProgramHeap.Release(page);
    return end;
}

// The list of every topic; a topic chosen there shows over the screen that
// asked and comes back to the list. True when Ctrl+Break closed it. The list
// and a topic are never on the heap together.
bool ShowContents() {
    // Kept across rounds, so the list opens again on the topic last chosen although the contents
    // are read afresh.
    u16 highlight = 0;
    for (;;) {
        auto* contents = static_cast<HelpFile::Contents*>(Runtime::ProgramHeap.Allocate(sizeof(HelpFile::Contents)));
        if (contents == nullptr) {
            MessageBox(NoMemoryNotice, MessageKeys::AnyKey);
            return false;
        }
        ReadResult result = ReadContents(*contents);
        // These defaults stand when reading or Init fails: the command is then not Choose, and the
        // function returns false after the message.
        Command command = Command::Escape;
        bool broken = false;
        u16 topic = 0;
        if (result != ReadResult::Ok) {
            TellReadResult(result);
        } else {
            StatusScope status(HelpStatus);
            ContentsEntries entries(*contents);
            PickList list;
            if (list.Init(entries, StringRef(" Help: Contents "),
                          StringRef(" Enter or double click opens   Esc closes "), NoHelpTopic) == WindowStatus::Ok) {
                list.Highlight(highlight);
                do list.Run();
                while (list.EndedBy() == Action::Contents);  // the contents are open already
                command = list.LastCommand();
                broken = list.Broken();
                highlight = list.Chosen();
                // Copied out now, because the list and the contents are gone before ShowTopic
                // runs.
                topic = contents->Topics[highlight];
                list.Hide();
            } else {
                MessageBox(WindowFailureNotice(StringRef("the help contents"), list.Status()), MessageKeys::AnyKey);
            }
            list.Dispose();
        }
        Runtime::ProgramHeap.Release(contents);
        if (command != Command::Choose) return broken;
        // Closed and Contents both lead back to the list, as does a topic that could not be shown;
        // Ctrl+Break leaves help altogether.
        if (ShowTopic(topic) == HelpEnd::Broken) return true;
    }
}

}  // namespace

// True tells the caller that Ctrl+Break ended help. A topic left for the contents has already
// released its page when the list opens, and closing the list does not bring that topic back.
bool ShowHelp(u16 topic) {
    if (topic == HelpContentsTopic) return ShowContents();
    switch (ShowTopic(topic)) {
    case HelpEnd::Broken:
        return true;
    case HelpEnd::Contents:
        return ShowContents();
    case HelpEnd::Closed:
        break;
    }
    return false;
}
