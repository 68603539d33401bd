#include "shell/main_menu.h"

#include "shell/commands.h"
#include "shell/screen_constants.h"
#include "toolkit/choice_menu.h"

namespace {

ChoiceMenu MainMenu;

constexpr u8 InnerLeft = 33;
constexpr u8 InnerTop = 7;
constexpr u8 InnerRight = 48;
constexpr u8 InnerBottom = 17;
constexpr u8 DividerRow = 10;
constexpr u8 ItemMargin = 2;

struct MenuItem {
    const char* Name;
    u8 Row;
    u32 Key;
};

constexpr MenuItem Items[] = {
    {"Edit", 2, MenuKey::Edit},
    {"Compile", 3, MenuKey::Compile},
    {"Link", 4, MenuKey::Link},
    {"Run", 5, MenuKey::Run},
    {"Debug", 6, MenuKey::Debug},
    {"Setup", 7, MenuKey::Setup},
    {"New Source", 8, MenuKey::NewSource},
    {"OS Shell", 9, MenuKey::OsShell},
    {"Quit", 11, MenuKey::Quit},
};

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
    MainMenu.MenuAddDivider(BoxChar::DoubleTeeRight, BoxChar::DoubleHorizontal, BoxChar::DoubleTeeLeft, DividerRow);
    for (const MenuItem& item : Items) MainMenu.MenuAddChoice(StringRef::FromZeroTerminated(item.Name), item.Row, 1, item.Key);
    MainMenu.MenuSeal();
    return MainMenu.Status();
}

void CommandLoop() {
    for (;;) {
        MainMenu.Run();
        if (MainMenu.LastCommand() == Command::ChooseCmd) {
            MainMenu.Hide();
            CarryOutCommand(u32(MainMenu.ChosenKey()));
        }
        if (MainMenu.ChosenKey() == i32(MenuKey::Quit)) return;
    }
}

void DisposeMainMenu() { MainMenu.Dispose(); }

void EnableItem(u32 key) { MainMenu.EnableItem(key); }
void DisableItem(u32 key) { MainMenu.DisableItem(key); }
i32 ChosenKey() { return MainMenu.ChosenKey(); }
void SetMenuTitle(StringRef title) { MainMenu.ReplaceBorderTitle(0, title); }
