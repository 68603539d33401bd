/*
 * Holds the shell's one menu object and passes hiding and disposal on.
 */
#include "shell/menu/menu_window.h"

ChoiceMenu MainMenu;

void HideMainMenu() { MainMenu.Hide(); }

void DisposeMainMenu() { MainMenu.Dispose(); }
