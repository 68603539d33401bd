#pragma once

#include "runtime/fixed_string.h"

// Paints the background screen behind every window: title row, shaded
// desktop and status row, always on rows 1 to 25 and columns 1 to 80.
void DrawMainScreen();

// The status row's notice: what the keys do where the user is.
struct StatusNotice {
    StringRef Text;
    u8 Column;
};
inline constexpr StatusNotice MenuStatus{"Arrows or a letter choose, Enter runs, M messages, Q quits", 18};
inline constexpr StatusNotice SourceFileStatus{"Type an extension to list its files, or Ctrl+Y to clear and type a name", 5};
void ShowStatus(const StatusNotice& notice);
