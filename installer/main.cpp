#include "installer/install_paths.h"
#include "installer/line_input.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/dos_error_text.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"
#include "runtime/usage.h"

namespace {

enum class InstallExit : u8 {
    Installed = 0,
    UsageShown = 0,
    Failed = 1,  // no such drive, no directory, or the copy did not arrive whole
};

constexpr StringRef Title("Developer's Unified Venue (DUV) Install Program");
constexpr StringRef CurrentDirectoryLabel("Current Drive:\\Directory is: ");
constexpr StringRef DrivePrompt("Enter the letter of the drive to install DUV: ");
constexpr StringRef DirectoryPrompt("Enter the directory where DUV is to be installed:");
constexpr StringRef CreatingDirectory("Creating directory ");
constexpr StringRef OnDrive(" on drive ");
constexpr StringRef Terminated("Install program terminated.");
constexpr StringRef NoDriveLetter(" No drive letter was typed. ");
constexpr StringRef CannotCreate("Cannot create directory ");
constexpr StringRef FileInTheWay(": a file has that name.");
constexpr StringRef WildcardName(": no \"*\" or \"?\" in a directory's name.");
constexpr StringRef CopyingFiles("Copying Files...");
constexpr StringRef NotWhole(" did not arrive whole");
constexpr StringRef CopyFailed("Copy was unsuccessfull. Install program terminated.");
// Made in the target and deleted again to learn whether it takes a file.
constexpr char WriteProbe[] = "DUVINST.$$$";
constexpr StringRef Usage(
    "Installs DUV: asks for a drive and a directory, makes the directory when it\r\n"
    "is not there, and copies every file of the current directory into it.\r\n"
    "Start it from the directory that holds the distribution files.\r\n"
    "\r\n"
    "DUVINST\r\n");
constexpr StringRef Finished("Install program finished. To run DUV type \"DUVSHELL\" and press return.");

// Without a drive, DOS loads it from the root of the current drive: the target's.
constexpr char TargetInterpreter[] = "\\command.com";
constexpr StringRef InterpreterVariable("COMSPEC");
constexpr StringRef CannotRun("Cannot run ");
constexpr StringRef NoComspec("Cannot run the command interpreter: COMSPEC is not set.");

String255 CurrentInstallSource() {
    DosDirectory current;
    Dos::Ignore(CurrentDriveDirectory(current));
    return MakeInstallSource(current);
}

u16 NearOffset(const void* p) { return u16(uintptr_t(p)); }

// The child gets a copy of the installer's own environment and the installer's
// (empty) FCBs.
Dos::Result<void> RunProgram(const char* program, const CommandTail& tail) {
    u16 psp = Runtime::PspSegment;
    Dos::ExecParameterBlock block{
        FarPeekWord(psp, Dos::PspEnvironmentOffset),
        FarAddress{NearOffset(&tail), DataSegment()},
        FarAddress{u16(offsetof(Dos::Psp, Fcb1)), psp},
        FarAddress{u16(offsetof(Dos::Psp, Fcb2)), psp},
    };
    return Dos::Execute(program, block);
}

// Every file a search may find, no directory.
constexpr Dos::Attribute EveryFile = Dos::Attribute::Hidden | Dos::Attribute::System | Dos::Attribute::ReadOnly;

bool TargetHasInterpreter() {
    Dos::SearchRecord found;
    return Dos::FindFirst(TargetInterpreter, EveryFile, found).IsOk();
}

void ReportCannotRun(StringRef program, Dos::Error error) {
    Console::Write(CannotRun);
    Console::Write(program);
    Console::Write(StringRef(": "));
    Console::Write(DosErrorText(error));
    Console::WriteLine(StringRef("."));
}

// The target root's command interpreter, else the one COMSPEC names (a second
// hard disk's root seldom holds one). True when one of them ran; when neither
// could, each is named with the reason.
bool RunCommandInterpreter(StringRef commandLine) {
    CommandTail tail = MakeCommandTail(commandLine);
    bool onTarget = TargetHasInterpreter();
    Dos::Result<void> onTargetRun = onTarget ? RunProgram(TargetInterpreter, tail) : Dos::Error::FileNotFound;
    if (onTargetRun.IsOk()) return true;
    String255 comspec = EnvLookup(FindOwnEnv(), InterpreterVariable);
    Dos::Result<void> comspecRun = Dos::Error::FileNotFound;
    if (!comspec.IsEmpty()) {
        comspecRun = RunProgram(ZeroTerminated<256>(comspec).Text, tail);
        if (comspecRun.IsOk()) return true;
    }
    ReportCannotRun(StringRef::FromZeroTerminated(TargetInterpreter), onTargetRun.ErrorCode());
    if (comspec.IsEmpty())
        Console::WriteLine(NoComspec);
    else
        ReportCannotRun(comspec, comspecRun.ErrorCode());
    return false;
}

// COPY takes the files a search for normal files finds (no hidden or system
// ones); each must now be in the current directory, the target, with its size.
// A full disk leaves a file short or missing, and COPY's exit code does not
// tell. On false, source is the first file that did not arrive whole (no name
// when the distribution could not be searched).
bool CopyArrived(StringRef installSource, Dos::SearchRecord& source) {
    constexpr Dos::Attribute NormalFiles = Dos::Attribute::None;
    Dos::Result<void> found = Dos::FindFirst(ZeroTerminated<256>(MakeSourcePattern(installSource)).Text, NormalFiles, source);
    for (; found.IsOk(); found = Dos::FindNext(source)) {
        Dos::SearchRecord copied;
        if (Dos::FindFirst(source.Name, NormalFiles, copied).IsError() || copied.Size != source.Size) return false;
    }
    source.Name[0] = 0;
    return found.ErrorCode() == Dos::Error::NoMoreFiles || found.ErrorCode() == Dos::Error::FileNotFound;
}

// Whether a file of size bytes would fit on the drive (0 for A) now.
bool FitsOnDrive(u8 drive, u32 size) {
    Dos::Result<Dos::DiskSpace> found = Dos::FreeDiskSpace(u8(drive + 1));
    if (found.IsError()) return true;
    Dos::DiskSpace space = found.Value();
    return FitsOnDisk(size, space.SectorsPerCluster, space.AvailableClusters, space.BytesPerSector);
}

// Why a write of size bytes into dir (a drive and a directory, with its
// backslash) fails, when the target tells: it takes no new file at all
// (write-protected, read-only, its directory full), or no room is left for
// it; false, with nothing written, when neither holds.
bool ExplainWrite(StringRef dir, u32 size) {
    String255 name(dir);
    name.Append(StringRef(WriteProbe));
    ZeroTerminated<256> probe(name);
    u8 drive = DriveIndex(dir[0]);
    Dos::Result<u16> created = Dos::Create(probe.Text, Dos::Attribute::None);
    if (created.IsOk()) {
        Dos::Ignore(Dos::Close(created.Value()));
        Dos::Ignore(Dos::Delete(probe.Text));
        if (FitsOnDrive(drive, size)) return false;
    }
    Console::Write(StringRef(": drive "));
    Console::Write(DriveLetter(drive));
    if (created.IsError()) {
        Console::Write(StringRef(": cannot be written ("));
        Console::Write(DosErrorText(created.ErrorCode()));
        Console::Write(StringRef(")."));
    } else {
        Console::Write(StringRef(": is full."));
    }
    return true;
}

// The file that did not arrive whole in the target, and why when it tells.
void ReportShortCopy(StringRef target, const Dos::SearchRecord& missing) {
    if (missing.Name[0] == 0) return;
    Console::Write(StringRef::FromZeroTerminated(missing.Name));
    Console::Write(NotWhole);
    String255 dir(target);
    EnsureBackslash(dir);
    if (!ExplainWrite(dir, missing.Size)) Console::Write(StringRef("."));
    Console::WriteLine();
}

// DOS tells a file in the way of a directory as a path not found, or as
// access denied.
bool IsFile(const char* name) {
    Dos::SearchRecord found;
    return Dos::FindFirst(name, EveryFile, found).IsOk();
}

ZeroTerminated<256> TargetLevel(StringRef targetDrive, StringRef targetDir, u8 level) {
    String255 path(targetDrive);
    path.Append(DirectoryLevel(targetDir, level));
    return ZeroTerminated<256>(path);
}

// Every missing level of the target directory is made in turn, as MKDIR of
// each would; the first that cannot be made is named with the reason, and the
// levels made before it are removed again.
bool CreateTarget(StringRef targetDrive, StringRef targetDir) {
    u8 levels = DirectoryLevels(targetDir);
    u8 firstMade = 0;
    for (u8 level = 1; level <= levels; ++level) {
        ZeroTerminated<256> path = TargetLevel(targetDrive, targetDir, level);
        // A wildcard names no directory, though an emulator's DOS makes one.
        bool wildcard = HasWildcard(DirectoryLevel(targetDir, level));
        if (!wildcard && EnterDirectory(StringRef::FromZeroTerminated(path.Text)).IsOk()) continue;
        Dos::Result<void> levelMade = wildcard ? Dos::Error::PathNotFound : Dos::MakeDirectory(path.Text);
        if (levelMade.IsOk()) {
            if (firstMade == 0) firstMade = level;
            continue;
        }
        Console::Write(CannotCreate);
        Console::Write(DirectoryLevel(targetDir, level));
        // A directory takes a cluster of its own, in the level above it.
        constexpr u32 DirectoryBytes = 1;
        String255 parent(targetDrive);
        parent.Append(level > 1 ? DirectoryLevel(targetDir, u8(level - 1)) : StringRef());
        parent.Append(PathBackslash);
        if (wildcard) {
            Console::Write(WildcardName);
        } else if (IsFile(path.Text)) {
            Console::Write(FileInTheWay);
        } else if (!ExplainWrite(parent, DirectoryBytes)) {
            Console::Write(StringRef(": "));
            Console::Write(DosErrorText(levelMade.ErrorCode()));
            Console::Write(StringRef("."));
        }
        Console::WriteLine();
        Console::WriteLine(Terminated);
        // Out of them first: DOS removes no current directory.
        String255 root(targetDrive);
        root.Append(PathBackslash);
        Dos::Ignore(EnterDirectory(root));
        for (u8 made = u8(level - 1); firstMade != 0 && made >= firstMade; --made)
            Dos::Ignore(Dos::RemoveDirectory(TargetLevel(targetDrive, targetDir, made).Text));
        return false;
    }
    return true;
}

// The answer's drive, when DOS knows it; else says so.
bool TargetDriveExists(StringRef answer) {
    if (!answer.IsEmpty() && IsDriveLetter(answer[0]) && DriveExists(DriveIndex(answer[0]))) return true;
    Console::WriteLine();
    if (answer.IsEmpty()) {
        Console::Write(NoDriveLetter);
    } else {
        Console::Write(StringRef(" Drive "));
        Console::Write(MakeTargetDrive(answer));
        Console::Write(StringRef(" does not exist. "));
    }
    Console::WriteLine();
    Console::WriteLine(Terminated);
    return false;
}

}  // namespace

int ProgramMain() {
    if (CommandLineAsksForUsage()) {
        WriteUsage(Usage);
        return int(InstallExit::UsageShown);
    }
    // The runtime's Ctrl+Break handler stays in place while the command
    // interpreter runs, so a break during the copy shows at the next output.
    Console::BreakAfterOutput = true;
    // The start colours are read again from the text screen the user sees.
    Machine::SetColourTextMode();
    Console::Init();

    String255 InstallSource = CurrentInstallSource();

    Console::ClearScreen();
    Console::GotoXY(11, 3);
    Console::WriteLine(Title);
    Console::GotoXY(1, 6);
    Console::Write(CurrentDirectoryLabel);
    Console::WriteLine(InstallSource);

    Console::GotoXY(1, 8);
    Console::Write(DrivePrompt);
    Answer driveAnswer = ReadAnswer();
    if (!TargetDriveExists(driveAnswer)) return int(InstallExit::Failed);
    String255 TargetDrive = MakeTargetDrive(driveAnswer);
    Console::WriteLine();
    Console::WriteLine(DirectoryPrompt);
    String255 TargetDir = MakeTargetDir(ReadAnswer());

    String255 target(TargetDrive);
    target.Append(TargetDir);
    if (EnterDirectory(target).IsError()) {
        Console::WriteLine();
        Console::Write(CreatingDirectory);
        Console::Write(TargetDir);
        Console::Write(OnDrive);
        Console::Write(TargetDrive);
        Console::WriteLine(StringRef("."));
        if (!CreateTarget(TargetDrive, TargetDir)) return int(InstallExit::Failed);
        Dos::Ignore(EnterDirectory(target));
    }

    Console::WriteLine();
    Console::WriteLine(CopyingFiles);
    if (!RunCommandInterpreter(MakeCopyCommand(InstallSource))) {
        Console::WriteLine(CopyFailed);
        return int(InstallExit::Failed);
    }
    Dos::SearchRecord missing;
    if (!CopyArrived(InstallSource, missing)) {
        ReportShortCopy(target, missing);
        Console::WriteLine(CopyFailed);
        return int(InstallExit::Failed);
    }
    Console::WriteLine();
    Console::WriteLine(Finished);
    return int(InstallExit::Installed);
}
