/*
 * Builds the installer's path strings and its COPY command line by plain text edits, without
 * asking DOS about them. MakeSourcePattern relies on the trailing backslash that MakeInstallSource
 * puts on.
 */
#include "installer/install_paths.h"

#include "runtime/drive_path.h"

String255 MakeInstallSource(StringRef driveDirectory) {
    String255 source(driveDirectory);
    EnsureBackslash(source);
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
    // "TOOLS\" leaves as "\TOOLS". An empty answer is "\" by now and leaves empty, so that the
    // target is the bare drive.
    dir.Truncate(WithoutBackslash(dir).Length);
    return dir;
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
