#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/dir_list.h"
#include "toolkit/toolkit.h"

// Test driver: the directory list set up as the source-file picker sets it up,
// over a shaded screen, and run once. Reports on standard error how it ended:
// "cmd=3 name=MAIN.C dir=C:\PROJ".

namespace {

constexpr u8 DesktopAttr = 0x07;

void Report(StringRef key, u16 value, StringRef name, StringRef dir) {
    FixedString<100> line;
    line.Append(key);
    line.Append(Decimal(value));
    line.Append(" name=");
    line.Append(name);
    line.Append(" dir=");
    line.Append(dir);
    line.Append("\r\n");
    Dos::Ignore(Dos::Write(Dos::StandardError, line.Text, line.Length));
}

}  // namespace

int ProgramMain() {
    ToolkitStartup();
    Screen::FillArea(1, 1, Screen::Cols(), Screen::Rows(), BoxChar::LightShade, DesktopAttr);
    DirList list;
    constexpr u16 EveryEntry = 0xFFFF;  // as far as free memory holds them
    WindowStatus status = list.Init(8, 9, 72, 21, ShellColours, WindowOption::Framed, EveryEntry);
    if (status != WindowStatus::Ok) {
        Report("status=", u16(status), "", "");
        return 1;
    }
    list.AddDropShadow();
    list.AddPathTitle();
    list.SetOrder(DirOrder::ByName);
    list.SetFilter("*.*", Dos::Attribute::Any);
    list.EnableLetterJump();
    list.Run();
    Report("cmd=", u16(list.LastCommand()), list.ChosenName(), list.ChosenDirectory());
    list.Dispose();
    return 0;
}
