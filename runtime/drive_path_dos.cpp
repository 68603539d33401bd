#include "runtime/drive_path.h"

Dos::Result<void> CurrentDriveDirectory(DosDirectory& path) { return DriveCurrentDirectory(Dos::CurrentDrive(), path); }

Dos::Result<void> DriveCurrentDirectory(u8 drive, DosDirectory& path) {
    path.Clear();
    char directory[65];
    Dos::Result<void> got = Dos::GetCurrentDirectory(u8(drive + 1), directory);
    if (got.IsError()) return got;
    path = JoinDriveDirectory(drive, StringRef::FromZeroTerminated(directory));
    return Dos::Ok;
}

bool DriveExists(u8 drive) {
    u8 current = Dos::CurrentDrive();
    // Select Disk takes any number; the drive only changes when it exists.
    Dos::SelectDrive(drive);
    bool exists = Dos::CurrentDrive() == drive;
    Dos::SelectDrive(current);
    return exists;
}

Dos::Result<void> EnterDirectory(StringRef path) {
    DrivePath split = SplitDrivePath(path);
    if (split.NamesDrive && !split.DriveValid) return Dos::Error::InvalidDrive;
    DirectoryChange change = PlanDirectoryChange(path);
    if (change.SelectsDrive) {
        // Select Disk takes any number; the drive only changes when it exists.
        Dos::SelectDrive(change.Drive);
        if (Dos::CurrentDrive() != change.Drive) return Dos::Error::InvalidDrive;
    }
    if (!change.ChangesDirectory) return Dos::Ok;
    return Dos::ChangeDirectory(ZeroTerminated<256>(split.Rest).Text);
}
