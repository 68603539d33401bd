#pragma once

#include "runtime/types.h"
#include "shell/run/make.h"
#include "shell/run/tool_run.h"
#include "shell/menu/tools_menu.h"
#include "shell/screen/user_screen.h"
#include "shell/setup/setup_screen.h"
#include "shell/setup/source_select.h"
#include "toolkit/keys.h"
#include "toolkit/status_row.h"

// Ends the command loop: the shell quits once the menu is off the screen.
void Quit();

// One key of the main menu, and what its status row says of it: an item
// after the tools', or a hot key (a letter no item has, or an extended key).
enum class MenuKeyKind : u8 { Item, HotKey, Words };
struct MenuCommand {
    MenuKeyKind Kind;
    u16 Key;  // an item's menu key; a hot key's letter upper case, else as the BIOS reports it
    const char* ItemText;  // an item's text, null for a hot key
    u8 LetterPos;          // 1-based position of an item's select letter in ItemText
    bool AfterDivider;     // a divider row comes before the item
    void (*CarryOut)();
    StringRef Words;  // on the status row; empty for none
};

constexpr MenuCommand MenuItem(u16 key, const char* text, u8 letterPos, void (*carryOut)(), StringRef words = {}) {
    return {MenuKeyKind::Item, key, text, letterPos, false, carryOut, words};
}
constexpr MenuCommand MenuItemAfterDivider(u16 key, const char* text, u8 letterPos, void (*carryOut)(),
                                           StringRef words = {}) {
    return {MenuKeyKind::Item, key, text, letterPos, true, carryOut, words};
}
constexpr MenuCommand MenuHotKey(u16 key, void (*carryOut)(), StringRef words = {}) {
    return {MenuKeyKind::HotKey, key, nullptr, 0, false, carryOut, words};
}
// Words for keys the menu itself takes: F1, the arrows, the letters, Enter.
constexpr MenuCommand MenuWords(StringRef words) {
    return {MenuKeyKind::Words, 0, nullptr, 0, false, nullptr, words};
}

// Items in menu order after the tools; the status row names the words in
// table order. A key used twice fails the build.
inline constexpr MenuCommand MenuCommands[] = {
    MenuWords("F1 Help"),
    MenuItem(6, "Setup", 1, RunSetup),
    MenuItem(7, "New Source", 1, SelectSourceFile),
    MenuItem(8, "OS Shell", 1, RunOsShell),
    MenuHotKey(Key::F9, Make, "F9 make"),
    MenuHotKey(Key::CtrlF9, MakeAndRun),
    MenuHotKey('M', ShowLastMessages, "M messages"),
    MenuItemAfterDivider(9, "Quit", 1, Quit),
    MenuHotKey(Key::AltX, Quit),
    MenuHotKey(Key::AltF8, EditNextMessage, "Alt+F8 next"),
    MenuHotKey(Key::AltF7, EditPreviousMessage, "Alt+F7 prev"),
    MenuHotKey(Key::AltF5, ShowUserScreen, "Alt+F5 user"),
    MenuHotKey(Key::AltT, ShowToolsMenu, "Alt+T tools"),
};

inline constexpr StatusText MainMenuStatus = StatusTextOf(MenuCommands);

// Carries out the tool or command of a main menu item key, after the menu is
// hidden unless the key RunsUnderTheMenu; a key no item has does nothing.
void CarryOutCommand(u32 key);
// The same for a hot key.
void CarryOutHotKey(u16 key);
// True for the key of a tool whose run puts the screen back as it was: one
// whose output is not captured (that run shows its messages on the main
// screen alone), while there is a buffer for the whole screen.
bool RunsUnderTheMenu(u32 key);
// True for an item key that quits.
bool IsQuit(u32 key);
// True once Quit was carried out.
bool Quitting();
