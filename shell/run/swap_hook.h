#pragma once

#include "executor/executor.h"
#include "runtime/fixed_string.h"

// The shell's side of every child run: BeforeChild saves and clears the
// screen, AfterChild waits for a key, Restore puts the display mode and the
// screen back.
// A Ctrl+Break pressed while the child ran is dropped after it. The OS
// shell's hook also shows the way back after clearing.
// AfterChild tells a non-zero exit code or a break above the key prompt,
// naming the program of the command SetChildCommand named for the run.
namespace ScreenHandOff {
void SetChildCommand(StringRef command, RunVia via);
void SwapHook(SwapPhase phase);
void OsShellSwapHook(SwapPhase phase);

// A make's steps: the tools' output stays on the screen from one uncaptured
// step that succeeded to the next, and only the last step, or one that
// failed, waits for a key. StartMakeStep comes before each step's run,
// EndMake after the make, which puts the shell's screen back if a step kept
// the tools' screen.
// note, when not null, gives a line the step's key prompt shows above the
// ending of the run (the make's summary).
using StepNote = String255 (*)(RunResult result);
void StartMakeStep(bool last, bool captured, StepNote note);
void MakeStepHook(SwapPhase phase);
void EndMake();
}  // namespace ScreenHandOff
