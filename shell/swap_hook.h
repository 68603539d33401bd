#pragma once

#include "executor/executor.h"

// The shell's side of every child run: BeforeChild saves and clears the
// screen, AfterChild waits for a key, Restore puts the display mode and the
// screen back.
// A Ctrl+Break pressed while the child ran is dropped after it. The OS
// shell's hook also shows the way back after clearing.
namespace ScreenHandOff {
void SwapHook(SwapPhase phase);
void OsShellSwapHook(SwapPhase phase);
}  // namespace ScreenHandOff
