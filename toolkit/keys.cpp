#include "toolkit/keys.h"

#include "runtime/console.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"

namespace {
constexpr u16 ErrorBeepHz = 700;
constexpr u16 ErrorBeepMs = 100;
}  // namespace

u16 ReadKey() {
    Console::DropLeftBreakKeys();
    if (Runtime::BreakPending) {
        // The BIOS both calls the break handler and buffers a zero key: one break.
        Runtime::BreakPending = 0;
        u16 next;
        if (Machine::KeyAvailable(next) && next == Key::Break) Machine::ReadKey();
        return Key::Break;
    }
    u16 key = Machine::ReadKey();
    if (key == Key::Break) Runtime::BreakPending = 0;
    return key;
}

void ErrorBeep() { Machine::Beep(ErrorBeepHz, ErrorBeepMs); }
