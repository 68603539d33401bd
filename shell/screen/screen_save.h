#pragma once

#include "runtime/types.h"

// The whole-screen buffer that holds the shell's screen while a child runs.
void AllocateScreenSave();
void ReleaseScreenSave();
// Whether there is a buffer: without one, the menu is hidden during every
// run.
bool HoldsWholeScreen();
// Saves the whole detected screen; false when there is no buffer.
bool SaveWholeScreen();
// Puts the saved screen back, or repaints the main screen when there is no
// buffer: with the menu hidden, that is all that was there.
void RestoreWholeScreen();
