#pragma once

#include "runtime/types.h"

// Carries out the main menu command of an item key, after the menu is hidden.
void CarryOutCommand(u32 key);
