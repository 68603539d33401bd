/*
 * Paints the backdrop in layers, each over the last: the title goes on after its row is blanked,
 * and the status row is redrawn last so that no fill here can cover it.
 */
#include "shell/screen/main_screen.h"

#include "toolkit/status_row.h"
#include "toolkit/colours.h"
#include "toolkit/screen.h"

namespace {

constexpr u8 MainColumns = 80;
constexpr u8 MainRows = 25;
constexpr u8 TitleAttr = 0xF0;  // black on light grey, bit 7 set
constexpr u8 DesktopAttr = 0x07;
constexpr u8 TitleColumn = 13;

constexpr char Title[] = "Developer's Unified Venue V2.0";

}  // namespace

void DrawMainScreen() {
    Screen::FillArea(1, 1, MainColumns, 1, ' ', TitleAttr);
    Screen::PutChars(Title, 1, TitleColumn);
    Screen::FillArea(1, 2, MainColumns, MainRows - 1, BoxChar::LightShade, DesktopAttr);
    RedrawStatus();
}
