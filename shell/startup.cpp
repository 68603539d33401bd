#include "shell/startup.h"

#include "config/apply_config.h"
#include "config/source_select.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/runtime.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/screen_save.h"
#include "shell/shell_state.h"

namespace {

constexpr u8 ScreenBuildFailed = 1;
constexpr u8 DefaultDrive = 0;

void RecordHomeDir() {
    char path[65];
    Dos::GetCurrentDirectory(DefaultDrive, path);
    char drive = char('A' + Dos::CurrentDrive());
    HomeDir.Clear();
    HomeDir.Append(drive);
    HomeDir.Append(StringRef(":\\"));
    HomeDir.Append(StringRef::FromZeroTerminated(path));
}

}  // namespace

void StartUp() {
    u16 status = InitMainMenu();
    if (status != 0) {
        Console::WriteStatus(StringRef("Error initializing menu: "), status);
        Runtime::Halt(ScreenBuildFailed);
    }
    AllocateScreenSave();
    ProjectConfig = ConfigRecord{};
    SourceFile = StringRef("*.");
    SavedPath.Clear();
    RecordHomeDir();
    DrawMainScreen();
    SelectSourceFile();
}

void ShutDown() {
    DisposeMainMenu();
    RestorePathAtShutdown();
    ChangeToDirectory(HomeDir);
    ReleaseScreenSave();
    Console::RestoreStartColour();
    Console::ClearScreen();
}
