#include "shell/setup/source_select.h"

#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "config/recent_files.h"
#include "config/source_name.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/drive_path.h"
#include "runtime/runtime.h"
#include "toolkit/status_row.h"
#include "shell/help/help_topics.h"
#include "shell/help/help_window.h"
#include "shell/screen/message_box.h"
#include "shell/setup/recent_window.h"
#include "shell/screen/screen_constants.h"
#include "shell/screen/screen_failure.h"
#include "shell/setup/setup_screen.h"
#include "toolkit/dir_list.h"
#include "toolkit/form_screen.h"
#include "toolkit/keys.h"

namespace {

FormScreen SourceScreen;

constexpr u8 AreaLeft = 27, AreaRight = 53, AreaRow = 4;
constexpr WindowOption SourceOptions = WindowOption::Framed | WindowOption::ClearOnShow | WindowOption::Exploding;
constexpr u16 EffectMs = 15;

constexpr u8 ListLeft = 8, ListTop = 9, ListRight = 72, ListBottom = 21;
constexpr char ListMask[] = "*.*";

// Entries beyond the data segment: a FAT subdirectory may hold thousands, and
// free conventional memory sets the real limit (32 bytes an entry).
constexpr u16 ListEntriesMax = 16000;

constexpr void Ignore(bool) {}

[[nodiscard]] Dos::Result<void> CreateEmptyFile(StringRef name) {
    ZeroTerminated<13> path(name);
    Dos::Result<u16> created = Dos::Create(path.Text, Dos::Attribute::None);
    if (created.IsError()) return created.ErrorCode();
    Dos::Ignore(Dos::Close(created.Value()));
    return Dos::Ok;
}

}  // namespace

WindowStatus BuildSourceScreen() {
    WindowStatus status = SourceScreen.Init(AreaLeft, AreaRow, AreaRight, AreaRow, ShellColours, SourceOptions);
    if (status != WindowStatus::Ok) return status;
    SourceScreen.UseBorderChars(SourceFrame);
    SourceScreen.SetOpenEffect(EffectMs);
    SourceScreen.AddDropShadow();
    SourceScreen.SetFieldFlags(FieldFlag::CursorAtEnd);
    SourceScreen.SetEdgeMode(EdgeMode::Leave);
    SourceScreen.AddTextField(StringRef("Source File: "), 1, 2, StringRef("!!!!!!!!!!!!"), 1, 15, 12, HelpTopic::SourceFile,
                                  SourceFile);
    return SourceScreen.Status();
}

namespace {

enum class Entry : u8 { FirstStart, NewSource };

// What a key of the Source File field does besides the field's own editing.
enum class FieldStep : u8 { Edit, Recent, Leave };
struct FieldKey {
    u16 Key;  // a hot key of the field; NoKey for the field's own keys
    FieldStep Does;
    StringRef Words;
};
constexpr u16 NoKey = 0;
constexpr FieldKey FieldKeys[] = {
    {NoKey, FieldStep::Edit, "F1 Help"},
    {NoKey, FieldStep::Edit, "Type *.EXT, Enter to pick from the directory"},
    {NoKey, FieldStep::Edit, "Ctrl+Y clears"},
    {Key::F3, FieldStep::Recent, "F3 recent"},
    // Quits at the first start; closes the field at New Source, as Esc does.
    {Key::AltX, FieldStep::Leave, {}},
};
constexpr StatusText FieldStatus = StatusTextOf(FieldKeys);

FieldStep StepOfHotKey(u16 key) {
    for (const FieldKey& row : FieldKeys)
        if (row.Key != NoKey && row.Key == key) return row.Does;
    return FieldStep::Edit;
}

constexpr StatusText DirListStatus = StatusTextOf(DirListKeys);

// The directory of a name that carries one, qualified by DOS so that WorkDir
// stays right whatever directory is current; false when DOS cannot tell.
bool QualifiedDirectoryOf(StringRef path, DosDirectory& dir) {
    ZeroTerminated<DosPathMax + 1> name(path);
    char full[128];
    if (Dos::FullName(name.Text, full).IsError()) return false;
    StringRef qualified = StringRef::FromZeroTerminated(full);
    StringRef folder = qualified.Left(u16(qualified.Length - LastPart(qualified).Length));
    if (folder.Length > DosDirectoryMax) return false;
    dir = IsDriveRoot(folder) ? folder : WithoutBackslash(folder);
    return true;
}

bool IsDirectory(const DosDirectory& dir) {
    if (IsDriveRoot(dir)) return true;
    Dos::Result<Dos::Attribute> attributes = Dos::GetAttributes(ZeroTerminated<DosDirectoryMax + 1>(dir).Text);
    return attributes.IsOk() && HasFlags(attributes.Value(), Dos::Attribute::Directory);
}

// " Drive Q: does not exist. Press Any Key. ", " Directory A:\SRC not found.
// Press Any Key. ": what of a given name's path is missing; empty when
// nothing is.
String255 MissingPlaceNotice(StringRef given, DosDirectory& dir) {
    DrivePath split = SplitDrivePath(given);
    String255 notice;
    if (split.NamesDrive && (!split.DriveValid || !DriveExists(split.Drive))) {
        notice = StringRef(" Drive ");
        notice.Append(given.Left(2));
        notice.Append(StringRef(" does not exist. Press Any Key. "));
    } else if (!QualifiedDirectoryOf(given, dir) || !IsDirectory(dir)) {
        StringRef folder = given.Left(u16(given.Length - LastPart(given).Length));
        notice = StringRef(" Directory ");
        notice.Append(dir.IsEmpty() ? folder : StringRef(dir));
        notice.Append(StringRef(" not found. Press Any Key. "));
    }
    return notice;
}

// A name given with or without its path: SourceFile becomes the name, and a
// path's directory is to become WorkDir once the configuration is loaded.
// False, with a notice, when DOS cannot find the drive or the directory: the
// field then holds the name as given, or nothing when it does not fit, never
// a bare name that means a file elsewhere.
bool TakeName(StringRef given, DosDirectory& dir, bool& hasDir) {
    StringRef name = LastPart(given);
    hasDir = false;
    if (name.Length == given.Length) {
        SourceFile = name;
        return true;
    }
    dir.Clear();
    String255 notice = MissingPlaceNotice(given, dir);
    if (!notice.IsEmpty()) {
        SourceFile.Clear();
        if (given.Length <= SourceFile.MaxLength) SourceFile = given;
        MessageBox(notice, MessageKeys::AnyKey);
        return false;
    }
    SourceFile = name;
    hasDir = true;
    return true;
}

// The recent files over the screen; false when there are none (said so) or
// the user closed the list.
bool PickRecentFile(const RecentFiles& recent, DosPathName& picked) {
    if (recent.Count() == 0) {
        MessageBox(StringRef(" No source file has been chosen yet. "), MessageKeys::AnyKey);
        return false;
    }
    RecentWindow window;
    WindowStatus status = window.Init(recent);
    bool chosen = false;
    if (status != WindowStatus::Ok) {
        MessageBox(WindowFailureNotice(StringRef("the recent files"), status), MessageKeys::AnyKey);
    } else {
        StatusScope statusLine(RecentWindow::StatusRow());
        window.Run();
        chosen = window.LastCommand() == Command::Choose;
        if (chosen) picked = window.Chosen();
        window.Hide();
    }
    window.Dispose();
    return chosen;
}

// Asks for the source file until the name names an existing file, loading or
// setting up the configuration of its extension on the way; a name given
// first is taken as if typed. False when the user quit at the first start.
bool ChooseSourceFile(Entry entry, StringRef given) {
    DosDirectory givenDir;
    bool hasDir = false;
    WindowStatus status = BuildSourceScreen();
    if (status != WindowStatus::Ok) EndForScreenFailure(StringRef("Error initializing entry screen: "), status);
    for (const FieldKey& row : FieldKeys)
        if (row.Key != NoKey) SourceScreen.AddHotKey(row.Key);
    // A name that failed a check never ends the loop, even when a file of that
    // name exists: the shell would go on without an extension to configure.
    StatusScope statusLine(FieldStatus);
    bool typeNext = given.IsEmpty() || !TakeName(given, givenDir, hasDir);
    bool nameOk = false;
    do {
        if (typeNext) {
            SourceScreen.Run();
            bool hot = SourceScreen.LastCommand() == Command::HotKey;
            FieldStep step = hot ? StepOfHotKey(SourceScreen.HotKey()) : FieldStep::Edit;
            if (step == FieldStep::Leave && entry == Entry::FirstStart) {
                SourceScreen.Hide();
                SourceScreen.Dispose();
                return false;
            }
            if (step == FieldStep::Recent) {
                // A file taken from the list is chosen as one named with its path.
                RecentFiles recent = LoadRecentFiles();
                DosPathName picked;
                if (!PickRecentFile(recent, picked) || !TakeName(picked, givenDir, hasDir)) {
                    nameOk = false;
                    continue;
                }
            }
        }
        typeNext = true;
        SourceExt = SourceExtOf(SourceFile);
        SourceNameProblem problem = CheckSourceName(SourceFile, SourceExt);
        nameOk = problem == SourceNameProblem::None;
        if (!nameOk) {
            MessageBox(SourceNameNotice(problem, SourceFile), MessageKeys::AnyKey);
            continue;
        }
        if (FileExists(ConfigFileName()))
            LoadConfig();
        else
            RunSetup();
        if (hasDir) {
            // The named file's directory, as for a file picked from the list.
            WorkDir = givenDir;
            Dos::Ignore(EnterDirectory(WorkDir));
            hasDir = false;
        }
        if (HasWildcard(SourceFile)) {
            PickSourceFile();
        } else if (!FileExists(SourceFile)) {
            if (MessageBox(StringRef(" File does not exist! Create it? (Y/N) "), MessageKeys::YesNo)) {
                Dos::Result<void> created = CreateEmptyFile(SourceFile);
                if (created.IsError()) MessageBox(SourceNotCreatedNotice(SourceFile, created.ErrorCode()), MessageKeys::AnyKey);
            }
        }
    } while (!nameOk || !FileExists(SourceFile));
    SourceBase = SourceBaseOf(SourceFile);
    Dos::Result<void> saved = RememberSourceFile();
    if (saved.IsError()) MessageBox(NotSavedNotice(RecentFilesName, saved.ErrorCode()), MessageKeys::AnyKey);
    SourceScreen.Hide();
    SourceScreen.Dispose();
    return true;
}

}  // namespace

void SelectSourceFile() { Ignore(ChooseSourceFile(Entry::NewSource, StringRef())); }

bool SelectFirstSourceFile(StringRef given) { return ChooseSourceFile(Entry::FirstStart, given); }

void PickSourceFile() {
    DirList list;
    WindowStatus status = list.Init(ListLeft, ListTop, ListRight, ListBottom, ShellColours, WindowOption::Framed,
                           ListEntriesMax);
    if (status != WindowStatus::Ok) {
        list.Dispose();
        MessageBox(WindowFailureNotice(StringRef("the file list"), status), MessageKeys::AnyKey);
        return;
    }
    list.AddDropShadow();
    list.AddPathTitle();
    list.SetOrder(DirOrder::ByName);
    list.SetFilter(StringRef(ListMask), Dos::Attribute::Any);
    list.EnableLetterJump();
    list.SetHelpIndex(HelpTopic::DirectoryList);
    StatusScope statusLine(DirListStatus);
    // A list that fails keeps failing, so it ends the pick like Esc.
    for (;;) {
        list.Run();
        Command command = list.LastCommand();
        if (command == Command::Choose) {
            SourceFile = list.ChosenName();
            WorkDir = list.ChosenDirectory();
            Dos::Ignore(EnterDirectory(WorkDir));
            break;
        }
        if (command == Command::Escape || command == Command::Failed) break;
    }
    list.Dispose();
}
