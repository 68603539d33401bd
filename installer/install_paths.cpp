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

u8 DirectoryLevels(StringRef dir) {
    u8 levels = 0;
    for (u16 i = 1; i <= dir.Length; ++i)
        if (i == dir.Length || dir[i] == PathBackslash) ++levels;
    return dir.IsEmpty() ? 0 : levels;
}

StringRef DirectoryLevel(StringRef dir, u8 level) {
    u8 seen = 0;
    for (u16 i = 1; i < dir.Length; ++i)
        if (dir[i] == PathBackslash && ++seen == level) return dir.Left(i);
    return dir;
}

bool FitsOnDisk(u32 size, u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector) {
    u32 clusterBytes = u32(sectorsPerCluster) * bytesPerSector;
    if (clusterBytes == 0) return false;
    u32 clusters = size / clusterBytes + (size % clusterBytes != 0 ? 1 : 0);
    return clusters <= freeClusters;
}
