#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/window.h"

// Builds the main menu, prepares the shell state, draws the main screen and
// has the user choose the first source file, the one given (or none) taken
// as if typed first; false when the user quit instead.
bool StartUp(StringRef source);
// A screen the shell cannot go on without could not be built: the display
// given back and cleared, the text and the toolkit status written, exit code 1.
[[noreturn]] void EndForScreenFailure(StringRef text, WindowStatus status);
// Undoes what the run changed in the machine's state and clears the screen.
void ShutDown();
