#include "shell/commands.h"

#include "config/apply_config.h"
#include "config/setup_screen.h"
#include "config/source_select.h"
#include "executor/executor.h"
#include "runtime/drive_path.h"
#include "shell/main_menu.h"
#include "shell/screen_constants.h"
#include "shell/shell_state.h"
#include "shell/swap_hook.h"
#include "shell/tool_command.h"

namespace {

// The result is not acted on: the user has seen the child or the key prompt.
void RunToolCommand(u32 key) {
    String255 command = BuildToolCommand(key, ProjectConfig, SourceFile, SourceBase);
    RunWithSwap(command, false, ScreenHandOff::SwapHook, StringRef(SwapFileName));
}

void RunOsShell() {
    RunWithSwap(StringRef(), true, ScreenHandOff::SwapHook, StringRef(SwapFileName));
    EnterDirectory(WorkDir);
}

}  // namespace

void CarryOutCommand(u32 key) {
    switch (key) {
    case MenuKey::Edit:
    case MenuKey::Compile:
    case MenuKey::Link:
    case MenuKey::Run:
    case MenuKey::Debug:
        RunToolCommand(key);
        break;
    case MenuKey::Setup:
        RunSetup();
        break;
    case MenuKey::NewSource:
        SelectSourceFile();
        break;
    case MenuKey::OsShell:
        RunOsShell();
        break;
    default:
        break;
    }
}
