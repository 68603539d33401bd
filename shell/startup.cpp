/*
 * Brings the shell up and takes it down again. HomeDir ties the two halves together: start-up
 * records the current directory there before the user can pick a file elsewhere, and shutdown goes
 * back to it.
 */
#include "shell/startup.h"

#include "config/apply_config.h"
#include "config/project_state.h"
#include "runtime/console.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/pointer.h"
#include "runtime/runtime.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/screen_save.h"
#include "shell/source_select.h"

namespace {

constexpr u8 ScreenBuildFailed = 1;

}  // namespace

void StartUp() {
    Pointer::Start();
    u16 status = InitMainMenu();
    if (status != 0) {
        Console::WriteStatus(StringRef("Error initializing menu: "), status);
        Runtime::Halt(ScreenBuildFailed);
    }
    AllocateScreenSave();
    FitOwnEnv();
    ProjectConfig = ConfigRecord{};
    SourceFile = StringRef("*.");
    Dos::Ignore(CurrentDriveDirectory(HomeDir));
    DrawMainScreen();
    SelectSourceFile();
}

void ShutDown() {
    DisposeMainMenu();
    RestorePathAtShutdown();
    // A directory that cannot be entered does not stop the shutdown: the screen save is still
    // released and the screen cleared.
    Dos::Ignore(EnterDirectory(HomeDir));
    ReleaseScreenSave();
    Console::RestoreStartColour();
    Console::ClearScreen();
}
