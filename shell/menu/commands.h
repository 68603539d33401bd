#pragma once

#include "runtime/types.h"
#include "shell/run/make.h"
#include "shell/run/tool_run.h"
#include "shell/setup/setup_screen.h"
#include "shell/setup/source_select.h"
#include "toolkit/keys.h"

// One main menu item after the tools.
struct MenuCommand {
    u32 MenuKey;
    const char* ItemText;
    u8 LetterPos;        // 1-based position of the select letter in ItemText
    void (*CarryOut)();  // null for the command that ends the shell
    bool AfterDivider;   // a divider row comes first
};

// In menu order, after the tools.
inline constexpr MenuCommand Commands[] = {
    {6, "Setup", 1, RunSetup, false},
    {7, "New Source", 1, SelectSourceFile, false},
    {8, "OS Shell", 1, RunOsShell, false},
    {9, "Quit", 1, nullptr, true},
};
constexpr u16 CommandCount = sizeof Commands / sizeof Commands[0];

// A letter that no item has, or an extended key, and the command it carries
// out at the main menu.
struct MenuHotKey {
    u16 Key;             // a letter upper case, else as the BIOS reports it
    void (*CarryOut)();  // null for the key that ends the shell
};

inline constexpr MenuHotKey HotKeys[] = {
    {'M', ShowLastMessages},
    {Key::F9, Make},
    {Key::CtrlF9, MakeAndRun},
    {Key::AltX, nullptr},
};

// Carries out the tool or command of a main menu item key, after the menu is
// hidden unless the key RunsUnderTheMenu; a key no item has does nothing.
void CarryOutCommand(u32 key);
// The same for a hot key.
void CarryOutHotKey(u16 key);
// True for the hot key that ends the shell.
bool IsQuitHotKey(u16 key);
// True for the key of a tool whose run puts the screen back as it was: one
// whose output is not captured (that run shows its messages on the main
// screen alone), while there is a buffer for the whole screen.
bool RunsUnderTheMenu(u32 key);
// True for the key of Quit, the command that ends the shell.
bool IsQuit(u32 key);
