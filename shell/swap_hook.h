#pragma once

#include "runtime/types.h"

// The shell's side of every child run: phase 0 saves and clears the screen,
// phase 2 waits for a key, phase 3 puts the display mode and the screen back.
// A Ctrl+Break pressed while the child ran is dropped after it. The OS
// shell's hook also shows the way back after clearing.
namespace ScreenHandOff {
void SwapHook(u8 phase, u16 value);
void OsShellSwapHook(u8 phase, u16 value);
}  // namespace ScreenHandOff
