#pragma once

#include "runtime/types.h"
#include "shell/setup_screen.h"
#include "shell/source_select.h"

// Starts COMMAND.COM, swapped out like a tool, with the way back on screen.
void RunOsShell();
// Opens the Messages window on the last captured tool run.
void ShowLastMessages();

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

// A letter that no item has and the command it carries out at the main menu.
struct MenuHotKey {
    char Letter;  // upper case
    void (*CarryOut)();
};

inline constexpr MenuHotKey HotKeys[] = {
    {'M', ShowLastMessages},
};

// Carries out the tool or command of a main menu item key, after the menu is
// hidden unless the key RunsUnderTheMenu; a key no item has does nothing.
void CarryOutCommand(u32 key);
// The same for a hot key letter.
void CarryOutHotKey(char letter);
// True for the key of a tool whose run puts the screen back as it was: one
// whose output is not captured (that run shows its messages on the main
// screen alone), while there is a buffer for the whole screen.
bool RunsUnderTheMenu(u32 key);
// True for the key of Quit, the command that ends the shell.
bool IsQuit(u32 key);
