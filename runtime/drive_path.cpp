/*
 * Splits a path at its drive colon and works out from the parts which steps entering a directory
 * needs. It makes no DOS call, so a plan changes nothing.
 */
#include "runtime/drive_path.h"

DrivePath SplitDrivePath(StringRef path) {
    DrivePath split{false, false, 0, path};
    if (path.Length < 2 || path[1] != DriveColon) return split;
    split.NamesDrive = true;
    split.Rest = path.From(2);
    u8 drive = DriveIndex(path[0]);
    split.DriveValid = drive != NotADrive;
    split.Drive = split.DriveValid ? drive : 0;
    return split;
}

DirectoryChange PlanDirectoryChange(StringRef dir) {
    DirectoryChange change;
    DrivePath split = SplitDrivePath(dir);
    if (!split.NamesDrive) {
        change.ChangesDirectory = !dir.IsEmpty();
        return change;
    }
    if (!split.DriveValid) return change;
    change.SelectsDrive = true;
    change.Drive = split.Drive;
    // "C:" only selects the drive, while "C:\A" also changes the directory.
    change.ChangesDirectory = !split.Rest.IsEmpty();
    return change;
}

// Three characters and DOS's 64 at most just fill the 67 of a DosDirectory.
DosDirectory JoinDriveDirectory(u8 drive, StringRef directory) {
    DosDirectory path;
    path.Append(DriveLetter(drive));
    path.Append(DriveColon);
    path.Append(PathBackslash);
    path.Append(directory);
    return path;
}
