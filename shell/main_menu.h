#pragma once

#include "runtime/fixed_string.h"

// Item keys of the main menu.
namespace MenuKey {
constexpr u32 Edit = 1;
constexpr u32 Compile = 2;
constexpr u32 Link = 3;
constexpr u32 Run = 4;
constexpr u32 Debug = 5;
constexpr u32 Setup = 6;
constexpr u32 NewSource = 7;
constexpr u32 OsShell = 8;
constexpr u32 Quit = 9;
}  // namespace MenuKey

u16 InitMainMenu();
void CommandLoop();
void DisposeMainMenu();

// Item availability; a key no item has is ignored. Nothing is drawn.
void EnableItem(u32 key);
void DisableItem(u32 key);
// Key of the item highlighted when the last pass ended; -1 before the first.
i32 ChosenKey();
// Replaces the menu frame's first title; shown from the next drawing on.
void SetMenuTitle(StringRef title);
