#pragma once

#include "toolkit/choice_menu.h"

// The main menu's window, built and run by main_menu; a run that must show a
// notice without it takes it off the screen first.
extern ChoiceMenu MainMenu;

// Takes the menu off the screen, when it is on it: a tool runs with the menu
// left in the screen it saves, and a notice about the run comes without it.
void HideMainMenu();
void DisposeMainMenu();
