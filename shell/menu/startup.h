#pragma once

#include "runtime/fixed_string.h"

// Builds the main menu, prepares the shell state, draws the main screen and
// has the user choose the first source file, the one given (or none) taken
// as if typed first; false when the user quit instead.
bool StartUp(StringRef source);
// Undoes what the run changed in the machine's state and clears the screen.
void ShutDown();
