/*
 * Hands the display to a child program and takes it back. The screen must be saved before it is
 * cleared, since Restore puts back what was saved then. The pause for a key is left out when the
 * child did not end, while Restore does its work either way.
 */
#include "shell/swap_hook.h"

#include "executor/executor.h"
#include "runtime/console.h"
#include "runtime/pointer.h"
#include "shell/screen_save.h"

namespace ScreenHandOff {

void SwapHook(SwapPhase phase) {
    switch (phase) {
    case SwapPhase::BeforeChild:
        Pointer::ChildRuns();
        SaveWholeScreen();
        Console::RestoreStartColour();
        Console::ClearScreen();
        Console::GiveDisplayToChild();
        break;
    case SwapPhase::AfterChild:
        // A child that could not be started is reported after the screen is back.
        if (!CurrentRunResult().Ended()) break;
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
    }
}

void OsShellSwapHook(SwapPhase phase) {
    SwapHook(phase);
    // Written after SwapHook has cleared the screen; any earlier and the clearing would wipe it.
    if (phase == SwapPhase::BeforeChild) Console::WriteLine(StringRef(" *** Enter EXIT to return to DUV ***"));
}

}  // namespace ScreenHandOff
