#include "installer/install_paths.h"

#include "runtime/drive_path.h"

namespace {

constexpr char CarriageReturn = '\r';

}  // namespace

String255 MakeInstallSource(StringRef driveDirectory) {
    String255 source(driveDirectory);
    if (source.Last() != PathBackslash) source.Append(PathBackslash);
    return source;
}

String255 MakeTargetDrive(StringRef answer) {
    String255 drive(answer.Left(1));
    drive.Append(DriveColon);
    return drive;
}

String255 MakeTargetDir(StringRef answer) {
    String255 dir;
    if (answer.IsEmpty() || answer[0] != PathBackslash) dir.Append(PathBackslash);
    dir.Append(answer);
    if (dir.Last() == PathBackslash) dir.Truncate(u16(dir.Length - 1));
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

String255 MakeSourcePattern(StringRef installSource) {
    String255 pattern(installSource);
    pattern.Append(StringRef("*.*"));
    return pattern;
}

String255 MakeCopyCommand(StringRef installSource) {
    String255 command("/c copy ");
    command.Append(MakeSourcePattern(installSource));
    return command;
}
