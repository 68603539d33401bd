#include "shell/main_screen.h"

#include "toolkit/colours.h"
#include "toolkit/screen.h"

namespace {

constexpr u8 MainColumns = 80;
constexpr u8 MainRows = 25;
constexpr u8 TitleAttr = 0xF0;  // black on light grey, bit 7 set
constexpr u8 DesktopAttr = 0x07;
constexpr u8 StatusAttr = 0x70;
constexpr u8 TitleColumn = 13;

constexpr bool Fits(const StatusNotice& notice) { return notice.Column + notice.Text.Length - 1 <= MainColumns; }
static_assert(Fits(MenuStatus) && Fits(SourceFileStatus));

constexpr char Title[] = "Developer's Unified Venue V2.0";

}  // namespace

void DrawMainScreen() {
    Screen::FillArea(1, 1, MainColumns, 1, ' ', TitleAttr);
    Screen::PutChars(Title, 1, TitleColumn);
    Screen::FillArea(1, 2, MainColumns, MainRows - 1, BoxChar::LightShade, DesktopAttr);
    ShowStatus(MenuStatus);
}

void ShowStatus(const StatusNotice& notice) {
    Screen::FillArea(1, MainRows, MainColumns, MainRows, ' ', StatusAttr);
    Screen::PutChars(notice.Text, MainRows, notice.Column);
}
