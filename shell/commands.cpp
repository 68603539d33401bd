#include "shell/commands.h"

#include "config/apply_config.h"
#include "config/tools.h"
#include "executor/executor.h"
#include "runtime/drive_path.h"
#include "shell/message_box.h"
#include "shell/run_failure.h"
#include "shell/screen_constants.h"
#include "shell/shell_state.h"
#include "shell/swap_hook.h"

namespace {

constexpr bool KeysAreDistinct() {
    for (const Tool& tool : Tools)
        for (const MenuCommand& command : Commands)
            if (tool.MenuKey == command.MenuKey) return false;
    for (u16 i = 0; i < CommandCount; ++i)
        for (u16 j = 0; j < i; ++j)
            if (Commands[i].MenuKey == Commands[j].MenuKey) return false;
    return true;
}
static_assert(KeysAreDistinct());

const MenuCommand* CommandOfKey(u32 key) {
    for (const MenuCommand& command : Commands)
        if (command.MenuKey == key) return &command;
    return nullptr;
}

// Every child starts in WorkDir and whatever directory it changes to, the
// shell goes back to the one it started in, also when WorkDir is empty or
// could not be entered. A child that could not be started is reported over
// the main screen.
void RunChild(StringRef command, bool shell, SwapHook hook) {
    EnterDirectory(WorkDir);
    DriveDirectory start;
    bool known = CurrentDriveDirectory(start) == Dos::Ok;
    i16 result = RunWithSwap(command, shell, hook, StringRef(SwapFileName));
    if (known) EnterDirectory(start);
    if (result != 0) {
        ChildProgramName program = ChildProgram(command, shell);
        MessageBox(RunFailureText(program.Name, program.Interpreter, result), false);
    }
}

void RunTool(const Tool& tool) {
    RunChild(BuildToolCommand(tool, ProjectConfig, SourceFile, SourceBase), false, ScreenHandOff::SwapHook);
}

}  // namespace

void RunOsShell() { RunChild(StringRef(), true, ScreenHandOff::OsShellSwapHook); }

void CarryOutCommand(u32 key) {
    if (const Tool* tool = ToolOfKey(key)) {
        RunTool(*tool);
        return;
    }
    const MenuCommand* command = CommandOfKey(key);
    if (command != nullptr && command->CarryOut != nullptr) command->CarryOut();
}

bool EndsShell(u32 key) {
    const MenuCommand* command = CommandOfKey(key);
    return command != nullptr && command->CarryOut == nullptr;
}
