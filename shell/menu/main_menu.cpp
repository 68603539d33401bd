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

constexpr u16 ItemCount() {
    u16 count = 0;
    for (const MenuCommand& command : MenuCommands)
        if (command.Kind == MenuKeyKind::Item) ++count;
    return count;
}

// The inner row of each item, and of the divider before a command, in menu
// order; 0 in CommandRow for a row of MenuCommands that is no item.
struct MenuLayout {
    u8 ToolRow[ToolCount];
    u8 CommandRow[sizeof MenuCommands / sizeof MenuCommands[0]];
    u8 DividerRow[sizeof MenuCommands / sizeof MenuCommands[0]];  // NoDivider where the command has none
    u8 LastRow;
};

constexpr MenuLayout LayOut() {
    MenuLayout layout{};
    u8 row = FirstItemRow;
    for (u16 i = 0; i < ToolCount; ++i) layout.ToolRow[i] = row++;
    u16 i = 0;
    for (const MenuCommand& command : MenuCommands) {
        if (command.Kind == MenuKeyKind::Item) {
            layout.DividerRow[i] = command.AfterDivider ? row++ : NoDivider;
            layout.CommandRow[i] = row++;
        }
        ++i;
    }
    layout.LastRow = u8(row - 1);
    return layout;
}
static_assert(ItemCount() > 0);

constexpr u16 HotKeyCount() {
    u16 count = 0;
    for (const MenuCommand& command : MenuCommands)
        if (command.Kind == MenuKeyKind::HotKey) ++count;
    return count;
}
static_assert(HotKeyCount() <= HandBackKeys::MaxKeys);

constexpr MenuLayout Layout = LayOut();
constexpr u8 InnerBottom = u8(InnerTop + Layout.LastRow - 1);

FixedString<14> TitleFor(StringRef sourceFile) {
    FixedString<14> title(StringRef(" "));
    title.Append(sourceFile);
    title.Append(' ');
    return title;
}

// The tools whose items the menu shows enabled: all, as they are added.
ToolSet shownTools = AllTools;

void ShowAvailableTools(ToolSet tools) {
    if (tools == shownTools) return;
    shownTools = tools;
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
    u16 i = 0;
    for (const MenuCommand& command : MenuCommands) {
        if (command.Kind == MenuKeyKind::Item)
            MainMenu.AddChoice(StringRef::FromZeroTerminated(command.ItemText), Layout.CommandRow[i],
                               command.LetterPos, command.Key);
        if (command.Kind == MenuKeyKind::HotKey) MainMenu.AddHotKey(command.Key);
        ++i;
    }
    MainMenu.Seal();
    shownTools = AllTools;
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
            }
            CarryOutCommand(key);
            if (Quitting()) return;
            break;
        case Command::Escape:
            // Esc with Quit highlighted ends the shell, as choosing it does;
            // on any other item it only starts the next pass.
            if (IsQuit(key)) return;
            break;
        case Command::HotKey:
            MainMenu.Hide();
            CarryOutHotKey(MainMenu.HotKey());
            if (Quitting()) return;
            break;
        default:
            break;
        }
    }
}

void ShowMainMenuStatus() { ShowStatus(MainMenuStatus); }
