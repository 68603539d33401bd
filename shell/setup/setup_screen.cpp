/*
 * Runs the form in which the configuration for the current extension is edited. BuildSetupScreen
 * joins two tables by index, ConfigFields for what a field is and Places for where it stands, and
 * ties the fields straight to ProjectConfig. RunSetup therefore copies ProjectConfig before the
 * form runs, then goes by the last command to put the copy back or to complete, save and apply the
 * edits. The form is built anew for each call and disposed of at its end.
 */
#include "shell/setup/setup_screen.h"

#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/console.h"
#include "runtime/dos_path.h"
#include "runtime/runtime.h"
#include "shell/screen/message_box.h"
#include "shell/screen/screen_constants.h"
#include "shell/screen/screen_failure.h"
#include "toolkit/status_row.h"
#include "toolkit/form_screen.h"
#include "toolkit/text_rules.h"

namespace {

FormScreen SetupScreen;

constexpr u8 AreaLeft = 2, AreaTop = 3, AreaRight = 79, AreaBottom = 22;
constexpr WindowOption SetupOptions = WindowOption::Framed | WindowOption::ClearOnShow | WindowOption::Exploding;
constexpr u16 EffectMs = 15;

// Where each field of ConfigFields stands, row for row.
struct FieldPlace {
    u8 PromptRow, PromptCol, FieldRow, FieldCol, Width;
    u8 Typed;  // the most characters that can be typed, when fewer than the field holds
    u16 HelpIndex;
};
// Marks a place whose typing limit is the Width of its ConfigFields entry.
constexpr u8 AsField = 0;

constexpr FieldPlace Places[] = {
    {2, 2, 2, 13, 65, AsField, 1},  {3, 8, 3, 13, 65, 65, 2},       {5, 2, 5, 11, 67, AsField, 3},
    {6, 2, 6, 11, 67, AsField, 4},  {8, 2, 8, 11, 67, AsField, 5},  {9, 2, 9, 11, 67, AsField, 6},
    {11, 2, 11, 11, 67, AsField, 7}, {12, 2, 12, 11, 67, AsField, 8}, {14, 2, 14, 11, 67, AsField, 9},
    {15, 2, 15, 11, 67, AsField, 10}, {17, 2, 17, 11, 67, AsField, 11}, {18, 2, 18, 11, 67, AsField, 12},
    {19, 2, 19, 11, 3, AsField, 13},
};
// Checks the count alone: rows in another order than ConfigFields would still compile and put a
// label in the wrong place.
static_assert(sizeof Places / sizeof Places[0] == ConfigFieldCount);

// The setup screen's keys, all the form's own.
struct SetupWords {
    StringRef Words;
};
constexpr SetupWords SetupKeys[] = {
    {"F1 Help"}, {"Enter, Tab next field"}, {"Ctrl+Y clear"}, {"Ctrl+Enter done"}, {"Esc cancel"},
};
constexpr StatusText SetupStatus = StatusTextOf(SetupKeys);

// With no configuration file yet for the extension the row says so, and
// that Ctrl+Enter saves one; for that it names fewer keys.
StatusText FirstSetupStatus() {
    // The fixed words take 29 of the 48 characters, which leaves 19 for the file name.
    FixedString<48> saves(StringRef("No "));
    saves.Append(ConfigFileBaseName(SourceExt));
    saves.Append(StringRef(" yet: Ctrl+Enter saves one"));
    SetupWords first[] = {{"F1 Help"}, {saves}, {"Tab next field"}, {"Esc cancel"}};
    return StatusTextOf(first);
}

}  // namespace

WindowStatus BuildSetupScreen() {
    WindowStatus status = SetupScreen.Init(AreaLeft, AreaTop, AreaRight, AreaBottom, ShellColours, SetupOptions);
    if (status != WindowStatus::Ok) return status;
    SetupScreen.UseBorderChars(SetupFrame);
    SetupScreen.SetOpenEffect(EffectMs);
    FixedString<24> title(StringRef("Configuration for "));
    title.Append(SourceExt);
    SetupScreen.AddBorderTitle(title, TitlePosition::TopCentre, HeaderColours.Colour, HeaderColours.Mono);
    SetupScreen.AddBorderTitle(StringRef(" Esc-Abort, ^Enter-Done "), TitlePosition::BottomCentre, HeaderColours.Colour,
                               HeaderColours.Mono);
    SetupScreen.SetEdgeMode(EdgeMode::Wrap);
    for (u16 i = 0; i < ConfigFieldCount; ++i) {
        const ConfigFieldSpec& field = ConfigFields[i];
        const FieldPlace& at = Places[i];
        // The picture has one character for each that can be typed, so its length is the typing
        // limit: 65 for the second field, whatever ConfigFields gives. The width on the form is
        // passed separately as at.Width.
        String255 picture = RepeatChar(field.UpperCase ? Picture::UpperCase : Picture::AnyChar,
                                       at.Typed == AsField ? field.Width : at.Typed);
        SetupScreen.AddTextField(StringRef::FromZeroTerminated(field.Label), at.PromptRow, at.PromptCol, picture,
                                 at.FieldRow, at.FieldCol, at.Width, at.HelpIndex, ProjectConfig.*field.Member);
    }
    return SetupScreen.Status();
}

void RunSetup() {
    WindowStatus status = BuildSetupScreen();
    if (status != WindowStatus::Ok) EndForScreenFailure(StringRef(" Error initializing Config Screen ="), status);
    ConfigRecord before = ProjectConfig;
    {
        // The block ends the status scope as soon as the form closes, before the questions below.
        // The text is declared ahead of the scope and so outlives it.
        StatusText first;
        bool saved = FileExists(ConfigFileName());
        if (!saved) first = FirstSetupStatus();
        StatusScope status(saved ? SetupStatus : first);
        SetupScreen.Run();
    }
    switch (SetupScreen.LastCommand()) {
    // A failed form is treated like Esc, since it may have changed some fields already.
    case Command::Escape:
    case Command::Failed:
        ProjectConfig = before;
        break;
    case Command::Accept:
        // Done before the save, so that the file and the configuration in memory hold the same
        // directories.
        EnsureBackslash(ProjectConfig.SourceDir);
        EnsureBackslash(ProjectConfig.RunDir);
        if (MessageBox(StringRef("Save Configuration to Disk? (Y/N)"), MessageKeys::YesNo)) {
            Dos::Result<void> saved = SaveConfig();
            if (saved.IsOk()) {
                // The break skips ApplyConfig, which is reached when the user declines to save or
                // the save fails.
                LoadConfig();
                break;
            }
            // The edits hold for this run, as when they are not saved.
            MessageBox(ConfigNotSavedNotice(SourceExt, saved.ErrorCode()), MessageKeys::AnyKey);
        }
        ApplyConfig();
        break;
    default:
        break;
    }
    SetupScreen.Dispose();
}
