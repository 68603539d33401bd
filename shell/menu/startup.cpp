#include "shell/menu/startup.h"

#include "config/apply_config.h"
#include "config/project_state.h"
#include "executor/executor.h"
#include "runtime/console.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/pointer.h"
#include "runtime/runtime.h"
#include "shell/help/help_window.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_window.h"
#include "shell/screen/main_screen.h"
#include "shell/screen/screen_failure.h"
#include "shell/screen/screen_save.h"
#include "shell/setup/source_select.h"
#include "toolkit/keys.h"

namespace {

Runtime::ExitProcedure exitProcBefore = nullptr;
bool homeKnown = false;

// Quit, a Ctrl+Break at a tool's key prompt and every failure alike leave
// the user in the directory and on the drive DUV started in.
void EnterHomeAtExit() {
    Runtime::ExitProc = exitProcBefore;
    if (homeKnown) Dos::Ignore(EnterDirectory(HomeDir));
}

}  // namespace

bool StartUp(StringRef source) {
    homeKnown = CurrentDriveDirectory(HomeDir).IsOk();
    exitProcBefore = Runtime::ExitProc;
    Runtime::ExitProc = EnterHomeAtExit;
    Pointer::Start();
    WindowStatus status = InitMainMenu();
    if (status != WindowStatus::Ok) EndForScreenFailure(StringRef("Error initializing menu: "), status);
    AllocateScreenSave();
    FitOwnEnv();
    // Before a configured Path can take the room below the program.
    PlaceResidentPart();
    ProjectConfig = ConfigRecord{};
    SourceFile = StringRef("*.");
    SetHelpHandler(ShowHelp);
    DrawMainScreen();
    ShowMainMenuStatus();
    return SelectFirstSourceFile(source);
}

void ShutDown() {
    DisposeMainMenu();
    RestorePathAtShutdown();
    ReleaseScreenSave();
    Console::RestoreStartColour();
    Console::ClearScreen();
}
