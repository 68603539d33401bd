#include "shell/run/swap_hook.h"

#include "executor/executor.h"
#include "runtime/console.h"
#include "runtime/pointer.h"
#include "shell/run/run_failure.h"
#include "shell/screen/screen_save.h"

namespace ScreenHandOff {

namespace {
String255 childCommand;
RunVia childVia = RunVia::Program;

// A make step: the screen shows the tools' output (the shell's is saved).
bool toolScreen = false;
bool lastStep = true;
bool capturedStep = false;

bool StepGoesOn() {
    RunResult result = CurrentRunResult();
    return result.Ended() && !result.Failed() && !lastStep;
}
}  // namespace

void SetChildCommand(StringRef command, RunVia via) {
    childCommand = command;
    childVia = via;
}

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
        if (EndingText ending = CommandEndingText(childCommand, childVia, CurrentRunResult()); !ending.IsEmpty())
            Console::WriteLine(ending);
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

void StartMakeStep(bool last, bool captured) {
    lastStep = last;
    capturedStep = captured;
}

void MakeStepHook(SwapPhase phase) {
    switch (phase) {
    case SwapPhase::BeforeChild:
        if (toolScreen) {
            Pointer::ChildRuns();
            Console::GiveDisplayToChild();
        } else {
            SwapHook(phase);
            toolScreen = true;
        }
        break;
    case SwapPhase::AfterChild:
        if (!StepGoesOn()) SwapHook(phase);
        break;
    case SwapPhase::Restore:
        if (StepGoesOn() && !capturedStep) {
            Console::DropBreakKeysAtNextWait();
        } else {
            SwapHook(phase);
            toolScreen = false;
        }
        break;
    }
}

void EndMake() {
    if (toolScreen) SwapHook(SwapPhase::Restore);
    toolScreen = false;
}

void OsShellSwapHook(SwapPhase phase) {
    SwapHook(phase);
    if (phase == SwapPhase::BeforeChild) Console::WriteLine(StringRef(" *** Enter EXIT to return to DUV ***"));
}

}  // namespace ScreenHandOff
