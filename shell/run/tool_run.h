#pragma once

#include "config/tools.h"
#include "executor/executor.h"
#include "shell/compiler_output/message_line.h"

// A tool's run as its menu item makes it, with hook handing the screen over,
// but with no Messages window after a captured one.
struct ToolRun {
    RunResult Result;
    bool Captured;  // the output went into LastMessages
};
ToolRun RunToolOnce(const Tool& tool, SwapHook hook);
// Starts COMMAND.COM, swapped out like a tool, with the way back on screen.
void RunOsShell();
// Opens the Messages window on the last captured tool run.
void ShowLastMessages();
// Alt+F8 and Alt+F7: the Editor at the next or previous message of the last
// list (the first Alt+F8 after a capture at its first message); the Messages
// window's highlight follows.
void EditNextMessage();
void EditPreviousMessage();
// The line and column of the message highlighted last in the Messages
// window or reached by Alt+F8 or Alt+F7; 1 and 1 without one.
MessagePlace HighlightedPlace();
// Runs a command line as a tool runs; captured (its $CAP words already taken
// out), into a Messages window with the title.
void RunCommandAsTool(StringRef title, StringRef command, bool captured);
