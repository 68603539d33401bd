#include "installer/install_paths.h"
#include "installer/line_input.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"

namespace {

constexpr int ExitInstalled = 0;
constexpr int ExitFailed = 1;

constexpr StringRef Title("Developer's Unified Venue (DUV) Install Program");
constexpr StringRef CurrentDirectoryLabel("Current Drive:\\Directory is: ");
constexpr StringRef DrivePrompt("Enter the letter of the drive to install DUV: ");
constexpr StringRef DirectoryPrompt("Enter the directory where DUV is to be installed:");
constexpr StringRef CreatingDirectory("Creating directory ");
constexpr StringRef OnDrive(" on drive ");
constexpr StringRef CannotCreate("Cannot create directory. Install program terminated.");
constexpr StringRef CopyingFiles("Copying Files...");
constexpr StringRef CopyFailed("Copy was unsuccessfull. Install program terminated.");
constexpr StringRef Finished("Install program finished. To run DUV type \"DUVSHELL\" and press return.");

// Without a drive, DOS loads it from the root of the current drive: the target's.
constexpr char CommandInterpreter[] = "\\command.com";

String255 CurrentInstallSource() {
    DriveDirectory current;
    CurrentDriveDirectory(current);
    return MakeInstallSource(current);
}

u16 NearOffset(const void* p) { return u16(uintptr_t(p)); }

// The child gets a copy of the installer's own environment and the installer's
// (empty) FCBs.
Dos::Error RunCommandInterpreter(StringRef commandLine) {
    CommandTail tail = MakeCommandTail(commandLine);
    u16 psp = Runtime::PspSegment;
    Dos::ExecParameterBlock block{
        FarPeekWord(psp, Dos::PspEnvironmentOffset),
        FarAddress{NearOffset(&tail), DataSegment()},
        FarAddress{u16(offsetof(Dos::Psp, Fcb1)), psp},
        FarAddress{u16(offsetof(Dos::Psp, Fcb2)), psp},
    };
    return Dos::Execute(CommandInterpreter, block);
}

// COPY takes the files a search for normal files finds (no hidden or system
// ones); each must now be in the current directory, the target, with its size.
// A full disk leaves a file short or missing, and COPY's exit code does not
// tell.
bool CopyArrived(StringRef installSource) {
    constexpr u8 NormalFiles = 0;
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
    root.Append('\\');
    Dos::Error error = EnterDirectory(root);
    if (error == Dos::Ok) error = Dos::MakeDirectory(ZeroTerminated<256>(targetDir).Text);
    return error;
}

}  // namespace

int ProgramMain() {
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
            return ExitFailed;
        }
        EnterDirectory(target);
    }

    Console::WriteLine();
    Console::WriteLine(CopyingFiles);
    if (RunCommandInterpreter(MakeCopyCommand(InstallSource)) != Dos::Ok || !CopyArrived(InstallSource)) {
        Console::WriteLine(CopyFailed);
        return ExitFailed;
    }
    Console::WriteLine();
    Console::WriteLine(Finished);
    return ExitInstalled;
}
