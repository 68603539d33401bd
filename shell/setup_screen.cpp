/*
 * Lets the user edit the configuration of the current extension in a form driven by one table.
 * Each row of Fields gives a prompt, its place, its limits and the ConfigRecord member it edits,
 * and BuildSetupScreen turns the rows into form fields that work on ProjectConfig itself. RunSetup
 * keeps a copy for undoing, runs the form and acts on its last command. ToolsAvailable is set anew
 * when the edits are accepted and left alone when they are dropped.
 */
#include "shell/setup_screen.h"

#include "config/apply_config.h"
#include "config/config_file.h"
#include "runtime/console.h"
#include "runtime/dos_path.h"
#include "runtime/runtime.h"
#include "shell/message_box.h"
#include "shell/screen_constants.h"
#include "shell/shell_state.h"
#include "toolkit/form_screen.h"
#include "toolkit/text_rules.h"

namespace {

FormScreen SetupScreen;

constexpr u8 AreaLeft = 2, AreaTop = 3, AreaRight = 79, AreaBottom = 22;
constexpr u16 SetupOptions = WindowOption::Framed | WindowOption::ClearOnShow | WindowOption::Exploding;
constexpr u16 EffectMs = 15;
constexpr u8 ScreenBuildFailed = 1;

// Width is the room on the form and MaxLength the number of characters that can be typed. They may
// differ: Source Dir has 65 columns for 67 characters.
struct SetupField {
    const char* Prompt;
    u8 PromptRow, PromptCol, FieldRow, FieldCol, Width;
    char PictureChar;
    u8 MaxLength;
    u16 HelpIndex;
    ConfigField ConfigRecord::*Edits;  // null for RunExt, the one short field
};

constexpr SetupField Fields[] = {
    {"Source Dir:", 2, 2, 2, 13, 65, Picture::UpperCase, 67, 1, &ConfigRecord::SourceDir},
    {"Path:", 3, 8, 3, 13, 65, Picture::UpperCase, 65, 2, &ConfigRecord::Path},
    {"  Editor:", 5, 2, 5, 11, 67, Picture::AnyChar, 67, 3, &ConfigRecord::Editor},
    {"  Params:", 6, 2, 6, 11, 67, Picture::AnyChar, 67, 4, &ConfigRecord::EditorParams},
    {"Compiler:", 8, 2, 8, 11, 67, Picture::AnyChar, 67, 5, &ConfigRecord::Compiler},
    {"  Params:", 9, 2, 9, 11, 67, Picture::AnyChar, 67, 6, &ConfigRecord::CompilerParams},
    {"  Linker:", 11, 2, 11, 11, 67, Picture::AnyChar, 67, 7, &ConfigRecord::Linker},
    {"  Params:", 12, 2, 12, 11, 67, Picture::AnyChar, 67, 8, &ConfigRecord::LinkerParams},
    {"Debugger:", 14, 2, 14, 11, 67, Picture::AnyChar, 67, 9, &ConfigRecord::Debugger},
    {"  Params:", 15, 2, 15, 11, 67, Picture::AnyChar, 67, 10, &ConfigRecord::DebuggerParams},
    {" Run Dir:", 17, 2, 17, 11, 67, Picture::UpperCase, 67, 11, &ConfigRecord::RunDir},
    {"  Params:", 18, 2, 18, 11, 67, Picture::AnyChar, 67, 12, &ConfigRecord::RunParams},
    {" Run Ext:", 19, 2, 19, 11, 3, Picture::UpperCase, 3, 13, nullptr},
};
// A field added to the configuration without a row here stops the build.
static_assert(sizeof Fields / sizeof Fields[0] == ConfigFieldCount);

}  // namespace

u16 BuildSetupScreen() {
    u16 status = SetupScreen.Init(AreaLeft, AreaTop, AreaRight, AreaBottom, ShellColors, SetupOptions);
    if (status != Status::Ok) return status;
    SetupScreen.UseBorderChars(SetupFrame);
    SetupScreen.SetOpenEffect(EffectMs);
    // The words take 18 of the 24 characters, which leaves six for the extension.
    FixedString<24> title(StringRef("Configuration for "));
    title.Append(SourceExt);
    SetupScreen.AddBorderTitle(title, TitlePosition::TopCentre, HeaderColors.Colour, HeaderColors.Mono);
    SetupScreen.AddBorderTitle(StringRef(" Esc-Abort, ^Enter-Done "), TitlePosition::BottomCentre, HeaderColors.Colour,
                               HeaderColors.Mono);
    SetupScreen.FormEdgeMode(EdgeMode::Wrap);
    for (const SetupField& f : Fields) {
        // The picture sets both what can be typed and how much: three upper-case positions for Run
        // Ext, 67 of any character for Editor.
        String255 picture = RepeatChar(f.PictureChar, f.MaxLength);
        StringRef prompt = StringRef::FromZeroTerminated(f.Prompt);
        // RunExt has another type than the other members, so a ConfigField pointer cannot name it;
        // null selects the call that does.
        if (f.Edits != nullptr)
            SetupScreen.FormAddTextField(prompt, f.PromptRow, f.PromptCol, picture, f.FieldRow, f.FieldCol, f.Width,
                                         f.HelpIndex, ProjectConfig.*f.Edits);
        else
            SetupScreen.FormAddTextField(prompt, f.PromptRow, f.PromptCol, picture, f.FieldRow, f.FieldCol, f.Width,
                                         f.HelpIndex, ProjectConfig.RunExt);
    }
    return SetupScreen.Status();
}

void RunSetup() {
    u16 status = BuildSetupScreen();
    // A form that could not be built is never run: the program ends here with exit code 1.
    if (status != Status::Ok) {
        Console::WriteStatus(StringRef(" Error initializing Config Screen ="), status);
        Runtime::Halt(ScreenBuildFailed);
    }
    // The form edits ProjectConfig in place, so this copy is the only way back after Esc or a
    // failure.
    ConfigRecord before = ProjectConfig;
    SetupScreen.Run();
    switch (SetupScreen.LastCommand()) {
    case Command::EscapeCmd:
    case Command::FailedCmd:
        ProjectConfig = before;
        break;
    case Command::AcceptCmd:
        // Completed ahead of the question, so the directories are the same whether the answer is
        // yes or no.
        EnsureBackslash(ProjectConfig.SourceDir);
        EnsureBackslash(ProjectConfig.RunDir);
        if (MessageBox(StringRef("Save Configuration to Disk? (Y/N)"), true)) {
            Dos::Error error = SaveConfig();
            if (error == Dos::Ok) {
                // After a good save the file is read back, and ToolsAvailable comes from that
                // load; the break keeps ApplyConfig from running as well.
                ToolsAvailable = LoadConfig();
                break;
            }
            // The edits hold for this run, as when they are not saved.
            MessageBox(ConfigNotSavedNotice(SourceExt, error), false);
        }
        // Reached when the user answers no or the save failed, so the edits take effect without a
        // file.
        ToolsAvailable = ApplyConfig();
        break;
    default:
        break;
    }
    SetupScreen.Dispose();
}
