#include "shell/menu/main_menu.h"

#include "config/project_state.h"
#include "shell/menu/commands.h"
#include "shell/menu/menu_window.h"
#include "shell/help/help_topics.h"
#include "shell/screen/screen_constants.h"
#include "toolkit/choice_menu.h"
#include "toolkit/screen.h"

namespace {

// The cursor as the menu found it before it hid it: what a child gets.
Screen::CursorState cursorUnderMenu;

constexpr u8 InnerLeft = 33;
constexpr u8 InnerTop = 7;
constexpr u8 InnerRight = 48;
constexpr u8 FirstItemRow = 2;  // below one blank row
constexpr u8 ItemMargin = 2;
constexpr u8 NoDivider = 0;

// The inner row of each item, and of the divider before a command, in menu order.
struct MenuLayout {
    u8 ToolRow[ToolCount];
    u8 CommandRow[CommandCount];
    u8 DividerRow[CommandCount];  // NoDivider where the command has none
    u8 LastRow;
};

constexpr MenuLayout LayOut() {
    MenuLayout layout{};
    u8 row = FirstItemRow;
    for (u16 i = 0; i < ToolCount; ++i) layout.ToolRow[i] = row++;
    for (u16 i = 0; i < CommandCount; ++i) {
        layout.DividerRow[i] = Commands[i].AfterDivider ? row++ : NoDivider;
        layout.CommandRow[i] = row++;
    }
    layout.LastRow = u8(row - 1);
    return layout;
}

constexpr MenuLayout Layout = LayOut();
constexpr u8 InnerBottom = u8(InnerTop + Layout.LastRow - 1);

FixedString<14> TitleFor(StringRef sourceFile) {
    FixedString<14> title(StringRef(" "));
    title.Append(sourceFile);
    title.Append(' ');
    return title;
}

void ShowAvailableTools(ToolSet tools) {
    for (u16 i = 0; i < ToolCount; ++i) {
        if (tools & ToolBit(i))
            MainMenu.EnableItem(Tools[i].MenuKey);
        else
            MainMenu.DisableItem(Tools[i].MenuKey);
    }
}

}  // namespace

WindowStatus InitMainMenu() {
    WindowStatus status = MainMenu.Init(InnerLeft, InnerTop, InnerRight, InnerBottom, ShellColours,
                                        WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    MainMenu.SetFlags(MenuFlag::SelectByLetter | MenuFlag::LetterChooses);
    MainMenu.UseBorderChars(MenuFrame);
    MainMenu.AddBorderTitle(StringRef(), TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    MainMenu.SetItemMargin(ItemMargin);
    MainMenu.AddDropShadow();
    MainMenu.SetHelpIndex(HelpTopic::MenuFirst);
    for (u8 row : Layout.DividerRow)
        if (row != NoDivider)
            MainMenu.AddDivider(BoxChar::DoubleTeeRight, BoxChar::DoubleHorizontal, BoxChar::DoubleTeeLeft, row);
    for (u16 i = 0; i < ToolCount; ++i)
        MainMenu.AddChoice(StringRef::FromZeroTerminated(Tools[i].ItemText), Layout.ToolRow[i], Tools[i].LetterPos,
                               Tools[i].MenuKey);
    for (u16 i = 0; i < CommandCount; ++i)
        MainMenu.AddChoice(StringRef::FromZeroTerminated(Commands[i].ItemText), Layout.CommandRow[i],
                               Commands[i].LetterPos, Commands[i].MenuKey);
    for (const MenuHotKey& hot : HotKeys) MainMenu.AddHotKey(hot.Key);
    MainMenu.Seal();
    return MainMenu.Status();
}

void CommandLoop() {
    for (;;) {
        MainMenu.ReplaceBorderTitle(0, TitleFor(SourceFile));
        ShowAvailableTools(ToolsAvailable());
        if (!MainMenu.IsShown()) cursorUnderMenu = Screen::SaveCursor();
        MainMenu.Run();
        u32 key = u32(MainMenu.ChosenKey());
        switch (MainMenu.LastCommand()) {
        case Command::Choose:
            if (RunsUnderTheMenu(key)) {
                // The menu stays in the screen that the run saves and puts
                // back, and is not drawn again.
                Screen::RestoreCursor(cursorUnderMenu);
            } else {
                MainMenu.Hide();
                if (IsQuit(key)) return;
            }
            CarryOutCommand(key);
            break;
        case Command::Escape:
            // Esc with Quit highlighted ends the shell, as choosing it does;
            // on any other item it only starts the next pass.
            if (IsQuit(key)) return;
            break;
        case Command::HotKey:
            MainMenu.Hide();
            if (IsQuitHotKey(MainMenu.HotKey())) return;
            CarryOutHotKey(MainMenu.HotKey());
            break;
        default:
            break;
        }
    }
}
