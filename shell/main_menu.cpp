#include "shell/main_menu.h"

#include "config/project_state.h"
#include "shell/commands.h"
#include "shell/screen_constants.h"
#include "toolkit/choice_menu.h"
#include "toolkit/screen.h"

namespace {

ChoiceMenu MainMenu;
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

u16 InitMainMenu() {
    u16 status = MainMenu.Init(InnerLeft, InnerTop, InnerRight, InnerBottom, ShellColors,
                               WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != Status::Ok) return status;
    MainMenu.MenuSetFlags(MenuFlag::SelectByLetter | MenuFlag::LetterChooses);
    MainMenu.MenuClearFlags(MenuFlag::SubMenus);
    MainMenu.UseBorderChars(MenuFrame);
    MainMenu.AddBorderTitle(StringRef(), TitlePosition::TopCentre, HeaderColors.Colour, HeaderColors.Mono);
    MainMenu.MenuItemMargin(ItemMargin);
    MainMenu.MenuShadow();
    for (u8 row : Layout.DividerRow)
        if (row != NoDivider)
            MainMenu.MenuAddDivider(BoxChar::DoubleTeeRight, BoxChar::DoubleHorizontal, BoxChar::DoubleTeeLeft, row);
    for (u16 i = 0; i < ToolCount; ++i)
        MainMenu.MenuAddChoice(StringRef::FromZeroTerminated(Tools[i].ItemText), Layout.ToolRow[i], Tools[i].LetterPos,
                               Tools[i].MenuKey);
    for (u16 i = 0; i < CommandCount; ++i)
        MainMenu.MenuAddChoice(StringRef::FromZeroTerminated(Commands[i].ItemText), Layout.CommandRow[i],
                               Commands[i].LetterPos, Commands[i].MenuKey);
    for (const MenuHotKey& hot : HotKeys) MainMenu.MenuAddHotKey(hot.Letter);
    MainMenu.MenuSeal();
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
        case Command::ChooseCmd:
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
        case Command::EscapeCmd:
            // Esc with Quit highlighted ends the shell, as choosing it does;
            // on any other item it only starts the next pass.
            if (IsQuit(key)) return;
            break;
        case Command::HotKeyCmd:
            MainMenu.Hide();
            CarryOutHotKey(MainMenu.HotKey());
            break;
        default:
            break;
        }
    }
}

void HideMainMenu() { MainMenu.Hide(); }

void DisposeMainMenu() { MainMenu.Dispose(); }
