#pragma once

#include "toolkit/window.h"

// The main menu: an item for each tool, then one for each menu command.
WindowStatus InitMainMenu();
// Runs the menu and carries out what is chosen, until the quitting command.
// Each pass shows the source file in the title and enables the items of the
// tools available.
void CommandLoop();
// Draws the main menu's status row, the one under every other screen's.
void ShowMainMenuStatus();
