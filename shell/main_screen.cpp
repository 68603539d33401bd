#include "shell/main_screen.h"

#include "toolkit/colors.h"
#include "toolkit/screen.h"

namespace {

constexpr u8 MainColumns = 80;
constexpr u8 MainRows = 25;
constexpr u8 TitleAttr = 0xF0;  // black on light grey, bit 7 set
constexpr u8 DesktopAttr = 0x07;
constexpr u8 StatusAttr = 0x70;
constexpr u8 TitleColumn = 13;
constexpr u8 StatusColumn = 18;

constexpr char Title[] = "Developer's Unified Venue V2.0";
constexpr char StatusNotice[] = "Arrows or a letter choose, Enter runs, M messages, Q quits";

}  // namespace

void DrawMainScreen() {
    Screen::FillArea(1, 1, MainColumns, 1, ' ', TitleAttr);
    Screen::PutChars(Title, 1, TitleColumn);
    Screen::FillArea(1, 2, MainColumns, MainRows - 1, BoxChar::LightShade, DesktopAttr);
    Screen::FillArea(1, MainRows, MainColumns, MainRows, ' ', StatusAttr);
    Screen::PutChars(StatusNotice, MainRows, StatusColumn);
}
