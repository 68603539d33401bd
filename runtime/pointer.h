#pragma once

#include "runtime/types.h"

// The mouse, read by polling in the same loop that polls the keyboard; no
// event handler is installed, so nothing of the program's can be called
// while a child runs. The mouse cursor is shown only while a wait below
// runs and hidden before it returns: every drawing, screen save, child and
// end of the program finds it hidden. Without a driver nothing here does
// anything, and each key wait reads the keyboard as it did before.
namespace Pointer {

// The left button unless named.
enum class Kind : u8 { Press, Drag, Release, RightClick };

struct Event {
    Kind What;
    u8 Row;     // 1-based screen cell
    u8 Column;
    u16 Ticks;  // the BIOS tick count when it was seen
};

// At start-up: resets the driver, hidden cursor and all; true when there is one.
bool Start();
bool Present();
// Before a child: it may reset or reprogram the driver, so the next wait
// resets it first.
void ChildRuns();

// Waits until a key waits in the buffer or a Ctrl+Break is pending (true),
// or the mouse has something to report (false, event filled in). Without a
// driver: true at once.
bool WaitForKey(Event& event);

}  // namespace Pointer
