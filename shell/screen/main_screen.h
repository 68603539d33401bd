#pragma once

#include "runtime/fixed_string.h"

// Paints the background screen behind every window: title row, shaded
// desktop and status row, always on rows 1 to 25 and columns 1 to 80.
void DrawMainScreen();

