#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/window.h"

// A screen the shell cannot go on without could not be built: the display
// given back and cleared, the text and the toolkit status written, exit code 1.
[[noreturn]] void EndForScreenFailure(StringRef text, WindowStatus status);
