#include "shell/run/tool_run.h"

#include "config/apply_config.h"
#include "config/project_state.h"
#include "runtime/dos_path.h"
#include "runtime/drive_path.h"
#include "shell/compiler_output/message_line.h"
#include "shell/compiler_output/message_counts.h"
#include "shell/compiler_output/message_list.h"
#include "shell/menu/menu_window.h"
#include "shell/messages/messages_window.h"
#include "shell/run/run_failure.h"
#include "shell/run/swap_hook.h"
#include "shell/run/tool_macros.h"
#include "toolkit/status_row.h"
#include "shell/screen/message_box.h"
#include "shell/screen/screen_constants.h"
#include "shell/screen/user_screen.h"

namespace {

constexpr void Ignore(const RunResult&) {}

// Every child starts in WorkDir and whatever directory it changes to, the
// shell goes back to the one it started in, also when WorkDir is empty or
// could not be entered. A child that could not be started is reported over
// the main screen; one that ended with a failure is named in the captured
// list's notes.
RunResult RunChild(StringRef command, RunVia via, SwapHook hook, const CaptureRequest* capture = nullptr) {
    Dos::Ignore(EnterDirectory(WorkDir));
    DosDirectory start;
    bool known = CurrentDriveDirectory(start).IsOk();
    ScreenHandOff::SetChildCommand(command, via);
    RunResult result = RunWithSwap(command, via, hook, StringRef(SwapFileName), capture);
    if (known) Dos::Ignore(EnterDirectory(start));
    if (!result.Ended()) {
        HideMainMenu();
        ChildProgramName failed = FailedProgram(command, via, result);
        MessageBox(RunFailureText(failed.Name, failed.Interpreter, result), MessageKeys::AnyKey);
    } else if (capture != nullptr) {
        LastMessages.SetEnding(CommandEndingText(command, via, result));
    }
    return result;
}

// The captured output goes into the shell's one list, which the last list
// leaves only when the new output arrives.
// The message of the last list the Editor was last run at: Alt+F8 and Alt+F7
// step from it, the Messages window opens on it. None after a new capture.
i32 currentMessage = MessagesWindow::NoMessage;
// The message highlighted last: in the window, or by Alt+F8 and Alt+F7.
i32 highlightedMessage = MessagesWindow::NoMessage;

class IntoLastMessages : public OutputSink {
public:
    explicit IntoLastMessages(StringRef title) : title_(title) {}
    void Start() override {
        LastMessages.Begin(title_);
        currentMessage = MessagesWindow::NoMessage;
        highlightedMessage = MessagesWindow::NoMessage;
    }
    void Take(StringRef bytes) override { LastMessages.Take(bytes); }
    void Finish(CaptureEnd end) override { LastMessages.Finish(end); }

private:
    StringRef title_;
};

// The Params a tool runs with: without $CAP, and the editor's $LINE and $COL
// replaced.
ConfigField ParamsForRun(const Tool& tool, u16 line, u16 column) {
    ConfigField params = WithoutCaptureMacro(ProjectConfig.*tool.Params);
    if (tool.TakesPosition) params = WithPosition(params, line, column);
    return params;
}

RunResult RunCaptured(StringRef title, StringRef command, SwapHook hook) {
    IntoLastMessages sink(title);
    // Not in the tool's directory, where its clean-up could delete the file,
    // when DUV's own takes it.
    CaptureRequest capture{HomeDir, &sink, MessageList::TextBytes};
    return RunChild(command, RunVia::Program, hook, &capture);
}

// Runs the editor on the message's file at its line and column; the screen,
// Messages window included, comes back afterwards.
void EditAtMessage(u16 index) {
    if ((ToolsAvailable() & ToolBit(PositionTool)) == 0) {
        MessageBox(StringRef(" No editor is set up: name one in Setup. "), MessageKeys::AnyKey);
        return;
    }
    MessagePlace place;
    if (!RecognizeMessage(LastMessages.Line(index), place)) return;
    ConfigField params = ParamsForRun(PositionTool, place.Line, place.Column);
    DosPathName file = WithBackslashes(place.File);
    Ignore(RunChild(BuildToolCommand(PositionTool, ProjectConfig, params, file, SourceBase), RunVia::Program,
                    ScreenHandOff::SwapHook));
}

}  // namespace

ToolRun RunToolOnce(const Tool& tool, SwapHook hook) {
    constexpr u16 NoPosition = 1;
    ConfigField params = ParamsForRun(tool, NoPosition, NoPosition);
    String255 command = BuildToolCommand(tool, ProjectConfig, params, SourceFile, SourceBase);
    if (!HasCaptureMacro(ProjectConfig.*tool.Params)) return ToolRun{RunChild(command, RunVia::Program, hook), false};
    return ToolRun{RunCaptured(StringRef::FromZeroTerminated(tool.ItemText), command, hook), true};
}

void RunOsShell() { Ignore(RunChild(StringRef(), RunVia::Interpreter, ScreenHandOff::OsShellSwapHook)); }

constexpr StringRef NoListNotice = " No tool output has been captured yet. Press Any Key. ";

void ShowLastMessages() {
    if (!LastMessages.Exists()) {
        MessageBox(NoListNotice, MessageKeys::AnyKey);
        return;
    }
    MessagesWindow window;
    WindowStatus status = window.Init(LastMessages, highlightedMessage);
    if (status != WindowStatus::Ok) {
        window.Dispose();
        MessageBox(WindowFailureNotice(StringRef("the Messages window"), status), MessageKeys::AnyKey);
        return;
    }
    StatusScope statusLine(MessagesWindow::StatusRow());
    for (;;) {
        window.Run();
        if (window.EndedBy() == Action::UserScreen) {
            window.Hide();
            ShowUserScreen();
            continue;
        }
        if (window.LastCommand() != Command::Choose) break;
        // Off the screen while the editor runs, as the main menu is during
        // every run: the editor, its notices and a Ctrl+Break end get the
        // cursor the window hid. Run shows it again.
        window.Hide();
        currentMessage = window.Chosen();
        highlightedMessage = currentMessage;
        EditAtMessage(window.Chosen());
    }
    highlightedMessage = window.Chosen();
    window.Hide();
    window.Dispose();
}

MessagePlace HighlightedPlace() {
    MessagePlace place;
    i32 index = highlightedMessage != MessagesWindow::NoMessage ? highlightedMessage : StepMessage(LastMessages, -1, 1);
    if (index >= 0) RecognizeMessage(LastMessages.Line(u16(index)), place);
    return place;
}

void RunCommandAsTool(StringRef title, StringRef command, bool captured) {
    if (!captured) {
        Ignore(RunChild(command, RunVia::Program, ScreenHandOff::SwapHook));
        return;
    }
    if (RunCaptured(title, command, ScreenHandOff::SwapHook).Ended()) ShowLastMessages();
}

namespace {

void EditAtMessageStep(i32 step) {
    if (!LastMessages.Exists()) {
        MessageBox(NoListNotice, MessageKeys::AnyKey);
        return;
    }
    i32 next = StepMessage(LastMessages, currentMessage, step);
    if (next == MessagesWindow::NoMessage) {
        MessageBox(StringRef(" No more messages. Press Any Key. "), MessageKeys::AnyKey);
        return;
    }
    currentMessage = next;
    highlightedMessage = next;
    EditAtMessage(u16(next));
}

}  // namespace

void EditNextMessage() { EditAtMessageStep(1); }

void EditPreviousMessage() { EditAtMessageStep(-1); }
