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
    Failed = 1,  // no directory, or the copy did not arrive whole
};

constexpr StringRef Title("Developer's Unified Venue (DUV) Install Program");
constexpr StringRef CurrentDirectoryLabel("Current Drive:\\Directory is: ");
constexpr StringRef DrivePrompt("Enter the letter of the drive to install DUV: ");
constexpr StringRef DirectoryPrompt("Enter the directory where DUV is to be installed:");
constexpr StringRef CreatingDirectory("Creating directory ");
constexpr StringRef OnDrive(" on drive ");
constexpr StringRef CannotCreate("Cannot create directory. Install program terminated.");
constexpr StringRef CopyingFiles("Copying Files...");
constexpr StringRef CopyFailed("Copy was unsuccessfull. Install program terminated.");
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
Dos::Error RunProgram(const char* program, const CommandTail& tail) {
    u16 psp = Runtime::PspSegment;
    Dos::ExecParameterBlock block{
        FarPeekWord(psp, Dos::PspEnvironmentOffset),
        FarAddress{NearOffset(&tail), DataSegment()},
        FarAddress{u16(offsetof(Dos::Psp, Fcb1)), psp},
        FarAddress{u16(offsetof(Dos::Psp, Fcb2)), psp},
    };
    return Dos::Execute(program, block);
}

bool TargetHasInterpreter() {
    Dos::SearchRecord found;
    constexpr Dos::Attribute EveryFile = Dos::Attribute::Hidden | Dos::Attribute::System | Dos::Attribute::ReadOnly;
    return Dos::FindFirst(TargetInterpreter, EveryFile, found) == Dos::Ok;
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
    Dos::Error targetError = onTarget ? RunProgram(TargetInterpreter, tail) : Dos::FileNotFound;
    if (targetError == Dos::Ok) return true;
    String255 comspec = EnvLookup(FindOwnEnv(), InterpreterVariable);
    Dos::Error comspecError = Dos::FileNotFound;
    if (!comspec.IsEmpty()) {
        comspecError = RunProgram(ZeroTerminated<256>(comspec).Text, tail);
        if (comspecError == Dos::Ok) return true;
    }
    ReportCannotRun(StringRef::FromZeroTerminated(TargetInterpreter), targetError);
    if (comspec.IsEmpty())
        Console::WriteLine(NoComspec);
    else
        ReportCannotRun(comspec, comspecError);
    return false;
}

// COPY takes the files a search for normal files finds (no hidden or system
// ones); each must now be in the current directory, the target, with its size.
// A full disk leaves a file short or missing, and COPY's exit code does not
// tell.
bool CopyArrived(StringRef installSource) {
    constexpr Dos::Attribute NormalFiles = Dos::Attribute::None;
    Dos::SearchRecord source;
    Dos::Error error = Dos::FindFirst(ZeroTerminated<256>(MakeSourcePattern(installSource)).Text, NormalFiles, source);
    for (; error == Dos::Ok; error = Dos::FindNext(source)) {
        Dos::SearchRecord copied;
        if (Dos::FindFirst(source.Name, NormalFiles, copied) != Dos::Ok || copied.Size != source.Size) return false;
    }
    return error == Dos::NoMoreFiles || error == Dos::FileNotFound;
}

// Only the last level is made, on the target drive through its root.
Dos::Error CreateTarget(StringRef targetDrive, StringRef targetDir) {
    String255 root(targetDrive);
    root.Append(PathBackslash);
    Dos::Error error = EnterDirectory(root);
    if (error == Dos::Ok) error = Dos::MakeDirectory(ZeroTerminated<256>(targetDir).Text);
    return error;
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
    String255 TargetDrive = MakeTargetDrive(ReadAnswer());
    Console::WriteLine();
    Console::WriteLine(DirectoryPrompt);
    String255 TargetDir = MakeTargetDir(ReadAnswer());

    String255 target(TargetDrive);
    target.Append(TargetDir);
    if (EnterDirectory(target) != Dos::Ok) {
        Console::WriteLine();
        Console::Write(CreatingDirectory);
        Console::Write(TargetDir);
        Console::Write(OnDrive);
        Console::Write(TargetDrive);
        Console::WriteLine(StringRef("."));
        if (CreateTarget(TargetDrive, TargetDir) != Dos::Ok) {
            Console::WriteLine(CannotCreate);
            return int(InstallExit::Failed);
        }
        Dos::Ignore(EnterDirectory(target));
    }

    Console::WriteLine();
    Console::WriteLine(CopyingFiles);
    if (!RunCommandInterpreter(MakeCopyCommand(InstallSource)) || !CopyArrived(InstallSource)) {
        Console::WriteLine(CopyFailed);
        return int(InstallExit::Failed);
    }
    Console::WriteLine();
    Console::WriteLine(Finished);
    return int(InstallExit::Installed);
}
