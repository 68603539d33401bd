#pragma once

#include "config/project_config.h"
#include "runtime/fixed_string.h"

// The words a Params field may carry besides the tool's own parameters. They
// are matched in any case; no other "$" text is special.

// "$CAP" standing as a word: capture the tool's standard output and error.
bool HasCaptureMacro(StringRef params);

// params without its $CAP words, each taken out with one blank beside it, so
// that the tool gets the tail it would get had the word never been written.
ConfigField WithoutCaptureMacro(StringRef params);

// params with every "$LINE" and "$COL" that no letter or digit follows
// replaced by the numbers in decimal: "/L$LINE" and "+$LINE" are, "$LINES"
// and "/C$COLUMN" stay as written.
ConfigField WithPosition(StringRef params, u16 line, u16 column);
