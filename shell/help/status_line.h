#pragma once

#include "runtime/fixed_string.h"

// Row 25: what the keys do on the screen the user is in. Each screen shows
// its own line while it waits; a screen opened over another gives the line
// back when it closes.
enum class StatusScreen : u8 {
    Menu,
    SourceFile,
    Setup,
    DirectoryList,
    Messages,
    Help,
};

// Draws the screen's line and returns the one it replaced.
StatusScreen ShowStatus(StatusScreen screen);
// The line shown now, drawn again (after something covered row 25).
void RedrawStatus();

// Shows a screen's line for as long as it lives, then the one before.
class StatusScope {
public:
    explicit StatusScope(StatusScreen screen) : before_(ShowStatus(screen)) {}
    ~StatusScope() { ShowStatus(before_); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    StatusScreen before_;
};
