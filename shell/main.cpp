#include "executor/executor.h"
#include "runtime/usage.h"
#include "shell/menu/command_line.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/startup.h"
#include "toolkit/toolkit.h"

namespace {
constexpr int ExitDone = 0;
constexpr int ExitBadCommandLine = 1;
}  // namespace

int ProgramMain() {
    // Answered before the screen is touched.
    ShellCommandLine line = ParseShellCommandLine(ProgramCommandTail());
    if (line.Request != ShellRequest::Start) {
        WriteUsage(ShellCommandLineText(line));
        return line.Request == ShellRequest::Usage ? ExitDone : ExitBadCommandLine;
    }
    ToolkitStartup();
    InitSwapExec();
    if (StartUp(line.Source)) CommandLoop();
    // Reached when StartUp fails too; the exit code is then still 0.
    ShutDown();
    return ExitDone;
}
