#include "shell/run/swap_hook.h"

#include "executor/executor.h"
#include "runtime/console.h"
#include "runtime/pointer.h"
#include "shell/run/run_failure.h"
#include "shell/screen/screen_save.h"
#include "shell/screen/user_screen.h"

namespace ScreenHandOff {

namespace {
String255 childCommand;
RunVia childVia = RunVia::Program;

// A make step: the screen shows the tools' output (the shell's is saved).
bool toolScreen = false;
bool lastStep = true;
bool capturedStep = false;
StepNote stepNote = nullptr;
StepNote noteNow = nullptr;  // stepNote while a make step's key prompt is written

// A child runs whose screen is not kept yet.
bool screenToKeep = false;

// Before anything is written over the screen of a child that ran.
void KeepScreenOnce() {
    if (!screenToKeep || !CurrentRunResult().Ended()) return;
    KeepUserScreen();
    screenToKeep = false;
}

// Below the child's output: a blank line, the make's note, how the run ended
// and the key prompt.
void WriteKeyPrompt() {
    StringRef lines[4];
    u16 count = 0;
    lines[count++] = StringRef();
    String255 note;
    if (noteNow != nullptr) {
        note = noteNow(CurrentRunResult());
        lines[count++] = note;
    }
    EndingText ending = CommandEndingText(childCommand, childVia, CurrentRunResult());
    if (!ending.IsEmpty()) lines[count++] = ending;
    lines[count++] = StringRef("Press Any Key to Continue...");
    Console::WriteLines(lines, count);
}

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
        screenToKeep = true;
        Pointer::ChildRuns();
        SaveWholeScreen();
        Console::RestoreStartColour();
        Console::ClearScreen();
        Console::GiveDisplayToChild();
        break;
    case SwapPhase::AfterChild:
        // A child that could not be started is reported after the screen is back.
        if (!CurrentRunResult().Ended()) break;
        KeepScreenOnce();
        Console::DropBreakKeysAtNextWait();
        Console::FollowDisplay();
        WriteKeyPrompt();
        Console::WaitForAnyKey();
        break;
    case SwapPhase::Restore:
        KeepScreenOnce();
        Console::DropBreakKeysAtNextWait();
        Console::RestoreStartDisplay();
        RestoreWholeScreen();
        break;
    }
}

void StartMakeStep(bool last, bool captured, StepNote note) {
    lastStep = last;
    capturedStep = captured;
    stepNote = note;
}

void MakeStepHook(SwapPhase phase) {
    switch (phase) {
    case SwapPhase::BeforeChild:
        if (toolScreen) {
            screenToKeep = true;
            Pointer::ChildRuns();
            Console::GiveDisplayToChild();
        } else {
            SwapHook(phase);
            toolScreen = true;
        }
        break;
    case SwapPhase::AfterChild:
        KeepScreenOnce();
        if (!StepGoesOn()) {
            noteNow = stepNote;
            SwapHook(phase);
            noteNow = nullptr;
        }
        break;
    case SwapPhase::Restore:
        if (StepGoesOn() && !capturedStep) {
            KeepScreenOnce();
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
    stepNote = nullptr;
}

void OsShellSwapHook(SwapPhase phase) {
    SwapHook(phase);
    if (phase == SwapPhase::BeforeChild) Console::WriteLine(StringRef(" *** Enter EXIT to return to DUV ***"));
}

}  // namespace ScreenHandOff
