#include "shell/main_menu.h"
#include "shell/startup.h"
#include "toolkit/toolkit.h"

int ProgramMain() {
    ToolkitStartup();
    StartUp();
    CommandLoop();
    ShutDown();
    return 0;
}
