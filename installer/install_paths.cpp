#include "installer/install_paths.h"

namespace {

constexpr char Backslash = '\\';
constexpr char DriveSeparator = ':';
constexpr char CarriageReturn = '\r';

}  // namespace

String255 MakeInstallSource(char driveLetter, StringRef currentDirectory) {
    String255 source;
    source.Append(driveLetter);
    source.Append(DriveSeparator);
    source.Append(Backslash);
    source.Append(currentDirectory);
    if (source.Last() != Backslash) source.Append(Backslash);
    return source;
}

String255 MakeTargetDrive(StringRef answer) {
    String255 drive(answer.Left(1));
    drive.Append(DriveSeparator);
    return drive;
}

String255 MakeTargetDir(StringRef answer) {
    String255 dir;
    if (answer.IsEmpty() || answer[0] != Backslash) dir.Append(Backslash);
    dir.Append(answer);
    if (dir.Last() == Backslash) dir.Truncate(u16(dir.Length - 1));
    return dir;
}

CommandTail MakeCommandTail(StringRef text) {
    CommandTail tail{};
    StringRef kept = text.Left(CommandTail::MaxText);
    for (u16 i = 0; i < kept.Length; ++i) tail.Text[i] = kept[i];
    tail.Length = u8(kept.Length);
    tail.Text[kept.Length] = CarriageReturn;
    return tail;
}

String255 MakeCopyCommand(StringRef installSource) {
    String255 command("/c copy ");
    command.Append(installSource);
    command.Append(StringRef("*.*"));
    return command;
}

DrivePath SplitDrivePath(StringRef path) {
    DrivePath split{false, false, 0, path};
    if (path.Length < 2 || path[1] != DriveSeparator) return split;
    split.NamesDrive = true;
    split.Rest = path.From(2);
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    split.DriveValid = letter >= 'A' && letter <= 'Z';
    split.Drive = split.DriveValid ? u8(letter - 'A') : 0;
    return split;
}
