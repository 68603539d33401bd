/*
 * Takes a copy of the text cells a child program leaves and shows them again on request.
 * KeepUserScreen records the video mode and lets it decide whether cells are copied;
 * ShowUserScreen goes by that outcome, with a notice or the cells. Mode, outcome and cells last
 * from one call to the next.
 */
#include "shell/screen/user_screen.h"

#include "runtime/console.h"
#include "runtime/heap.h"
#include "runtime/machine.h"
#include "shell/screen/message_box.h"
#include "shell/screen/screen_save.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace {

enum class Kept : u8 { Nothing, Text, Graphics, TooLarge, NoMemory };

Kept kept = Kept::Nothing;
Machine::VideoInfo keptVideo;
Machine::Cell* cells = nullptr;
u16 cellCount = 0;

void Forget() {
    Runtime::ProgramHeap.Release(cells);
    cells = nullptr;
    cellCount = 0;
}

bool SameMode(const Machine::VideoInfo& a, const Machine::VideoInfo& b) {
    return a.Mode == b.Mode && a.VesaMode == b.VesaMode && a.Columns == b.Columns && a.Rows == b.Rows;
}

StringRef NoticeFor(Kept what) {
    switch (what) {
    case Kept::Graphics:
        return StringRef(" The last program left a graphics screen. Press Any Key. ");
    case Kept::TooLarge:
        return StringRef(" The last program left a screen larger than 80 x 50. Press Any Key. ");
    case Kept::NoMemory:
        return StringRef(" Not enough memory to keep the last program's screen. Press Any Key. ");
    case Kept::Nothing:
    case Kept::Text:
        break;
    }
    return StringRef(" No program has run yet. Press Any Key. ");
}

}  // namespace

void KeepUserScreen() {
    keptVideo = Machine::DetectVideo();
    u16 count = u16(keptVideo.Columns * keptVideo.Rows);
    // 80 x 50 is 4000 cells and is kept; 132 x 50 is 6600 and is not.
    kept = !keptVideo.Text ? Kept::Graphics : count > UserScreenCellsMax ? Kept::TooLarge : Kept::Text;
    if (kept != Kept::Text) {
        Forget();
        return;
    }
    // A buffer of the right size is used again. Forget zeroes cellCount, so after a failed
    // allocation the next text screen tries anew.
    if (count != cellCount) {
        Forget();
        cells = static_cast<Machine::Cell*>(Runtime::ProgramHeap.Allocate(u16(count * sizeof(Machine::Cell))));
        if (cells == nullptr) {
            kept = Kept::NoMemory;
            return;
        }
        cellCount = count;
    }
    Machine::ReadCells(Machine::ShownPageCell(), cells, cellCount);
}

void ShowUserScreen() {
    if (kept != Kept::Text) {
        MessageBox(NoticeFor(kept), MessageKeys::AnyKey);
        return;
    }
    Screen::CursorState cursor = Screen::SaveCursor();
    // Must come before the mode change and WriteCells, which overwrite the shell's screen. The
    // result can be ignored, as RestoreWholeScreen repaints without a buffer.
    SaveWholeScreen();
    if (!SameMode(Machine::DetectVideo(), keptVideo)) Machine::SetDisplay(keptVideo);
    Machine::SetBlink(keptVideo.Blink);
    Machine::WriteCells(0, cells, cellCount);  // SetDisplay or the shell's own display shows page 0
    Screen::HideCursor();
    for (;;) {
        Input in = ReadInput(KeySet::Menu);
        if (in.What != Action::Press && in.What != Action::Drag) break;
    }
    // The shell's display mode comes back first, because the saved cells are laid out for it.
    Console::RestoreStartDisplay();
    RestoreWholeScreen();
    Screen::RestoreCursor(cursor);
}
