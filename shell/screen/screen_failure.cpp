/*
 * Ends the program with the display already given back and cleared, so that the message stays
 * readable after the exit.
 */
#include "shell/screen/screen_failure.h"

#include "runtime/console.h"
#include "runtime/runtime.h"

namespace {
constexpr u8 ScreenBuildFailed = 1;
}  // namespace

void EndForScreenFailure(StringRef text, WindowStatus status) {
    Console::GiveBackDisplay();
    Console::RestoreStartColour();
    Console::ClearScreen();
    Console::WriteStatus(text, u16(status));
    Runtime::Halt(ScreenBuildFailed);
}
