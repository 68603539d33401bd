#include "executor/executor.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "toolkit/toolkit.h"

int ProgramMain() {
    ToolkitStartup();
    InitSwapExec();
    StartUp();
    CommandLoop();
    ShutDown();
    return 0;
}
