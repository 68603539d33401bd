/*
 * Keeps one heap copy of the whole screen for the shell to put back later. A null buffer stands
 * for no copy: saving then reports false and restoring repaints the main screen instead, so
 * callers can restore without asking first.
 */
#include "shell/screen_save.h"

#include "runtime/heap.h"
#include "shell/main_screen.h"
#include "toolkit/screen.h"

namespace {
Screen::Cell* ScreenSaveBuffer = nullptr;
u16 ScreenSaveSize = 0;
}  // namespace

void AllocateScreenSave() {
    // Two bytes a cell: 80 x 25 takes 4000 bytes.
    ScreenSaveSize = u16(Screen::Cols() * 2 * Screen::Rows());
    ScreenSaveBuffer = static_cast<Screen::Cell*>(Runtime::ProgramHeap.Allocate(ScreenSaveSize));
}

void ReleaseScreenSave() {
    Runtime::ProgramHeap.Release(ScreenSaveBuffer);
    ScreenSaveBuffer = nullptr;
}

bool HoldsWholeScreen() { return ScreenSaveBuffer != nullptr; }

bool SaveWholeScreen() {
    if (ScreenSaveBuffer == nullptr) return false;
    Screen::SaveArea(1, 1, Screen::Cols(), Screen::Rows(), ScreenSaveBuffer);
    return true;
}

void RestoreWholeScreen() {
    if (ScreenSaveBuffer == nullptr)
        DrawMainScreen();
    else
        Screen::RestoreArea(1, 1, Screen::Cols(), Screen::Rows(), ScreenSaveBuffer);
}
