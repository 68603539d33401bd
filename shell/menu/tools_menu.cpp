/*
 * Reads the user's tool list from the start directory, lets the user pick a tool and runs it with
 * its macros replaced. The list lives on the program heap only while the menu is open, and the
 * chosen tool is copied out before the list is released, so the run starts with that memory given
 * back. ReadTools tells its own troubles, so ShowToolsMenu adds no notice when it returns false.
 */
#include "shell/menu/tools_menu.h"

#include "config/project_state.h"
#include "config/user_tools.h"
#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "runtime/dos_error_text.h"
#include "runtime/dos_path.h"
#include "runtime/heap.h"
#include "shell/help/help_topics.h"
#include "shell/run/tool_run.h"
#include "shell/run/tool_macros.h"
#include "shell/screen/message_box.h"
#include "shell/screen/pick_list.h"
#include "toolkit/status_row.h"

namespace {

constexpr u16 ReadPiece = 256;

struct ToolsWords {
    StringRef Words;
};
constexpr ToolsWords ToolsKeys[] = {{"F1 Help"}, {"Arrows move"}, {"Enter or a letter runs"}, {"Esc closes"}};
constexpr StatusText ToolsStatus = StatusTextOf(ToolsKeys);
constexpr StringRef NoToolsNotice = " No tools yet: write DUVTOOLS.LST (see F1). Press Any Key. ";

using ToolList = UserToolsReader::List;

class ToolEntries : public PickEntries {
public:
    explicit ToolEntries(const ToolList& list) : list_(list) {}
    u16 Count() const override { return list_.Count; }
    StringRef Text(u16 index) const override { return list_.Tools[index].Title; }
    u8 LetterPos(u16 index) const override { return list_.Tools[index].LetterPos; }

private:
    // Held by reference, so the list must stay allocated for as long as the pick list uses these
    // entries.
    const ToolList& list_;
};

// Reads the file into list; false, after telling why, when there is no list to show.
bool ReadTools(ToolList& list) {
    DosPathText path;
    // When the joined path cannot be made, the bare name is used, which DOS looks up in the
    // current directory.
    if (!JoinPath(HomeDir, StringRef(UserToolsFileName), path)) path = StringRef(UserToolsFileName);
    ZeroTerminated<DosPathText::MaxLength + 1> name(path);
    UserToolsReader reader(list);
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    Dos::Error error = opened.ErrorCode();
    if (opened.IsOk()) {
        char piece[ReadPiece];
        for (;;) {
            Dos::Result<u16> read = Dos::Read(opened.Value(), piece, ReadPiece);
            error = read.ErrorCode();
            // A read of 0 bytes without an error is the end of the file. A failed read leaves its
            // code in error, so the file is reported as unreadable below even when earlier pieces
            // were parsed.
            if (read.IsError() || read.Value() == 0) break;
            reader.Feed(piece, read.Value());
        }
        // The result of closing is dropped so that error still tells how the reading ended.
        Dos::Ignore(Dos::Close(opened.Value()));
        reader.Finish();
    }
    if (error == Dos::Error::FileNotFound || error == Dos::Error::PathNotFound) {
        MessageBox(NoToolsNotice, MessageKeys::AnyKey);
        return false;
    }
    if (error != Dos::NoError) {
        String255 text(StringRef(" Cannot read DUVTOOLS.LST: "));
        text.Append(DosErrorText(error));
        text.Append(StringRef(". Press Any Key. "));
        MessageBox(text, MessageKeys::AnyKey);
        return false;
    }
    // A bad line does not end the menu: with good lines beside it the result is still true. When
    // the bad line leaves the list empty, only this notice shows, not the one about having no
    // tools.
    if (list.BadLine != 0) {
        String255 text(StringRef(" DUVTOOLS.LST line "));
        text.Append(Decimal(u32(list.BadLine)));
        text.Append(StringRef(": "));
        text.Append(ToolLineErrorText(list.Error));
        text.Append(StringRef(". Press Any Key. "));
        MessageBox(text, MessageKeys::AnyKey);
    } else if (list.Count == 0) {
        MessageBox(NoToolsNotice, MessageKeys::AnyKey);
    }
    return list.Count != 0;
}

}  // namespace

void ShowToolsMenu() {
    ToolList* list = static_cast<ToolList*>(Runtime::ProgramHeap.Allocate(sizeof(ToolList)));
    if (list == nullptr) {
        MessageBox(StringRef(" Not enough memory for the Tools menu. Press Any Key. "), MessageKeys::AnyKey);
        return;
    }
    bool chosen = false;
    UserTool tool;
    if (ReadTools(*list)) {
        StatusScope status(ToolsStatus);
        ToolEntries entries(*list);
        PickList window;
        if (window.Init(entries, StringRef(" Tools "), StringRef(" Enter, a letter or double click runs   Esc closes "),
                        HelpTopic::Tools) == WindowStatus::Ok) {
            window.Run();
            chosen = window.LastCommand() == Command::Choose;
            // Copied by value, because the list it comes from is released before the tool runs.
            if (chosen) tool = list->Tools[window.Chosen()];
            window.Hide();
        } else {
            MessageBox(WindowFailureNotice(StringRef("the Tools menu"), window.Status()), MessageKeys::AnyKey);
        }
        window.Dispose();
    }
    Runtime::ProgramHeap.Release(list);
    if (!chosen) return;
    MessagePlace place = HighlightedPlace();
    DosPathText dir(WorkDir);
    EnsureBackslash(dir);
    ToolWords words{SourceFile, SourceBase, SourceExt, dir, place.Line, place.Column};
    String255 command = UserToolCommand(tool.Command, words);
    // The capture macro is looked for in the command as the list has it, not in the expanded text.
    RunCommandAsTool(tool.Title, command, HasCaptureMacro(tool.Command));
}
