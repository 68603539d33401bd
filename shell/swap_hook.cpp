#include "shell/swap_hook.h"

#include "executor/executor.h"
#include "runtime/console.h"
#include "shell/main_menu.h"
#include "shell/screen_save.h"

namespace ScreenHandOff {

void SwapHook(u8 phase, u16) {
    switch (phase) {
    case SwapPhase::BeforeChild:
        SaveWholeScreen();
        Console::RestoreStartColour();
        Console::ClearScreen();
        if (ChosenKey() == i32(MenuKey::OsShell)) Console::WriteLine(StringRef(" *** Enter EXIT to return to DUV ***"));
        break;
    case SwapPhase::AfterChild:
        Console::WriteLine();
        Console::WriteLine(StringRef("Press Any Key to Continue..."));
        Console::WaitForAnyKey();
        break;
    case SwapPhase::Restore:
        RestoreWholeScreen();
        break;
    case SwapPhase::InterpreterMemory:
    default:
        break;
    }
}

}  // namespace ScreenHandOff
