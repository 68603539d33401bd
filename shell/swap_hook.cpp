#include "shell/swap_hook.h"

#include "executor/executor.h"
#include "runtime/console.h"
#include "shell/screen_save.h"

namespace ScreenHandOff {

void SwapHook(u8 phase, u16) {
    switch (phase) {
    case SwapPhase::BeforeChild:
        SaveWholeScreen();
        Console::RestoreStartColour();
        Console::ClearScreen();
        break;
    case SwapPhase::AfterChild:
        // A child that could not be started is reported after the screen is back.
        if (CurrentRunResult() != 0) break;
        Console::DropBreakKeysAtNextWait();
        Console::FollowDisplay();
        Console::WriteLine();
        Console::WriteLine(StringRef("Press Any Key to Continue..."));
        Console::WaitForAnyKey();
        break;
    case SwapPhase::Restore:
        Console::DropBreakKeysAtNextWait();
        Console::RestoreStartDisplay();
        RestoreWholeScreen();
        break;
    case SwapPhase::InterpreterMemory:
    default:
        break;
    }
}

void OsShellSwapHook(u8 phase, u16 value) {
    SwapHook(phase, value);
    if (phase == SwapPhase::BeforeChild) Console::WriteLine(StringRef(" *** Enter EXIT to return to DUV ***"));
}

}  // namespace ScreenHandOff
