#pragma once

#include "toolkit/window.h"

// Builds the setup screen for the current extension; returns the toolkit
// status, Ok when the screen and all its fields were built.
WindowStatus BuildSetupScreen();
// Lets the user edit ProjectConfig; Esc puts it back as it was, Ctrl+Enter
// completes the directories, offers to save, and applies it.
void RunSetup();
