#include "shell/commands.h"

#include "shell/main_menu.h"

void CarryOutCommand(u32 key) {
    switch (key) {
    default:
        break;
    }
}
