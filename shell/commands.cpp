#include "shell/commands.h"

#include "config/apply_config.h"
#include "config/tools.h"
#include "executor/executor.h"
#include "runtime/drive_path.h"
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

// The result is not acted on: the user has seen the child or the key prompt.
void RunTool(const Tool& tool) {
    String255 command = BuildToolCommand(tool, ProjectConfig, SourceFile, SourceBase);
    RunWithSwap(command, false, ScreenHandOff::SwapHook, StringRef(SwapFileName));
}

}  // namespace

void RunOsShell() {
    RunWithSwap(StringRef(), true, ScreenHandOff::OsShellSwapHook, StringRef(SwapFileName));
    EnterDirectory(WorkDir);
}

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
