#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/window.h"

// Builds the one-field source-file screen; returns the toolkit status.
WindowStatus BuildSourceScreen();
// Asks for the source file until the name names an existing file, loading or
// setting up the configuration of its extension on the way (New Source).
void SelectSourceFile();
// The same at start-up, taking a name given (a path to it, or empty) as if
// typed first; false when the user quit there with Alt+X.
bool SelectFirstSourceFile(StringRef given);
// Lets the user pick a file from a directory list; on success SourceFile,
// WorkDir and the current directory change.
void PickSourceFile();
