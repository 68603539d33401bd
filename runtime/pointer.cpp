#include "runtime/pointer.h"

#include "runtime/machine.h"
#include "runtime/runtime.h"

namespace Pointer {
namespace {

// A press, a release, a right click and a move can all come in one poll.
constexpr u8 QueueMax = 4;

bool present = false;
bool resetDue = false;
Event queue[QueueMax];
u8 queued = 0;
u8 taken = 0;
u8 lastRow = 0;
u8 lastColumn = 0;

void Push(Kind what, const Machine::MouseReport& at, u16 ticks) {
    if (queued == QueueMax) return;
    queue[queued++] = Event{what, u8(at.Row + 1), u8(at.Column + 1), ticks};
    lastRow = at.Row;
    lastColumn = at.Column;
}

// Presses and releases are counted by the driver, so a click quicker than
// two polls is not lost: with the button up now, the press came first.
void Poll() {
    Machine::MouseReport now = Machine::MouseNow();
    u16 ticks = Machine::TimerTicks();
    Machine::MouseReport pressed = Machine::MousePresses(Machine::MouseButton::Left);
    Machine::MouseReport released = Machine::MouseReleases(Machine::MouseButton::Left);
    Machine::MouseReport right = Machine::MouseReleases(Machine::MouseButton::Right);
    bool held = (now.Buttons & Machine::LeftHeld) != 0;
    if (pressed.Count != 0 && released.Count != 0 && held) {
        Push(Kind::Release, released, ticks);
        Push(Kind::Press, pressed, ticks);
    } else {
        if (pressed.Count != 0) Push(Kind::Press, pressed, ticks);
        if (released.Count != 0) Push(Kind::Release, released, ticks);
    }
    if (right.Count != 0) Push(Kind::RightClick, right, ticks);
    if (held && (now.Row != lastRow || now.Column != lastColumn)) Push(Kind::Drag, now, ticks);
}

void Reset() {
    present = Machine::ResetMouse();
    queued = 0;
    taken = 0;
}

}  // namespace

bool Start() {
    Reset();
    return present;
}

bool Present() { return present; }

void ChildRuns() { resetDue = present; }

bool WaitForKey(Event& event) {
    if (resetDue) {
        resetDue = false;
        Reset();
    }
    if (!present) return true;
    if (taken == queued) {
        taken = 0;
        queued = 0;
        Machine::ShowMouseCursor();
        u16 key;
        while (queued == 0 && !Runtime::BreakPending && !Machine::KeyAvailable(key)) Poll();
        Machine::HideMouseCursor();
        if (queued == 0) return true;
    }
    event = queue[taken++];
    return false;
}

}  // namespace Pointer
