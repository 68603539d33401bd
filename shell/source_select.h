#pragma once

#include "toolkit/window.h"

// Builds the one-field source-file screen; returns the toolkit status.
WindowStatus BuildSourceScreen();
// Asks for the source file until the name names an existing file, loading or
// setting up the configuration of its extension on the way.
void SelectSourceFile();
// Lets the user pick a file from a directory list; on success SourceFile,
// WorkDir and the current directory change.
void PickSourceFile();
