#pragma once

#include "runtime/types.h"

// The shell's side of every child run: phase 0 saves and clears the screen
// (with the OS Shell banner), phase 2 waits for a key, phase 3 puts the
// screen back.
namespace ScreenHandOff {
void SwapHook(u8 phase, u16 value);
}  // namespace ScreenHandOff
