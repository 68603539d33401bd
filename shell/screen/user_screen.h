#pragma once

#include "runtime/types.h"

// The user screen: the screen the last child left, kept in DUV's heap (in
// the memory that is swapped out, so a child loses nothing for it), shown
// again by Alt+F5.

// After a child ended, before anything is written over its screen: keeps
// the text screen the display shows, or notes a graphics mode or a text
// screen larger than UserScreenCellsMax.
void KeepUserScreen();
// Shows the kept screen in the child's mode, colours and all and the cursor
// hidden, until a key or a click, then puts the shell's screen and cursor
// back; a notice when there is no screen to show.
void ShowUserScreen();

constexpr u16 UserScreenCellsMax = 80 * 50;
