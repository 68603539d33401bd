#pragma once

#include "runtime/types.h"

// Builds the setup screen for the current extension; returns the toolkit
// status, 0 when the screen and all its fields were built.
u16 BuildSetupScreen();
// Lets the user edit ProjectConfig; Esc puts it back as it was, Ctrl+Enter
// completes the directories, offers to save, and applies it.
void RunSetup();
