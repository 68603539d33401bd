#include "shell/screen/screen_save.h"

#include "runtime/heap.h"
#include "runtime/machine.h"
#include "shell/screen/main_screen.h"
#include "toolkit/screen.h"

namespace {
Screen::Cell* ScreenSaveBuffer = nullptr;
u16 ScreenSaveSize = 0;
// The buffer holds what the screen shows while the count of changes is the
// one it was when the buffer was last put back: a round trip that drew
// nothing in between saves nothing.
bool bufferShown = false;
u16 shownAtChanges = 0;
}  // namespace

void AllocateScreenSave() {
    ScreenSaveSize = u16(Screen::Cols() * 2 * Screen::Rows());
    ScreenSaveBuffer = static_cast<Screen::Cell*>(Runtime::ProgramHeap.Allocate(ScreenSaveSize));
    bufferShown = false;
}

void ReleaseScreenSave() {
    Runtime::ProgramHeap.Release(ScreenSaveBuffer);
    ScreenSaveBuffer = nullptr;
    bufferShown = false;
}

bool HoldsWholeScreen() { return ScreenSaveBuffer != nullptr; }

bool SaveWholeScreen() {
    if (ScreenSaveBuffer == nullptr) return false;
    if (!bufferShown || Machine::ScreenChanges() != shownAtChanges)
        Screen::SaveArea(1, 1, Screen::Cols(), Screen::Rows(), ScreenSaveBuffer);
    bufferShown = false;
    return true;
}

void RestoreWholeScreen() {
    if (ScreenSaveBuffer == nullptr) {
        DrawMainScreen();
        return;
    }
    Screen::RestoreArea(1, 1, Screen::Cols(), Screen::Rows(), ScreenSaveBuffer);
    bufferShown = true;
    shownAtChanges = Machine::ScreenChanges();
}
