#include "runtime/drive_path.h"

Dos::Error CurrentDriveDirectory(DosDirectory& path) { return DriveCurrentDirectory(Dos::CurrentDrive(), path); }

Dos::Error DriveCurrentDirectory(u8 drive, DosDirectory& path) {
    path.Clear();
    char directory[65];
    Dos::Error error = Dos::GetCurrentDirectory(u8(drive + 1), directory);
    if (error != Dos::Ok) return error;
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

Dos::Error EnterDirectory(StringRef path) {
    DrivePath split = SplitDrivePath(path);
    if (split.NamesDrive && !split.DriveValid) return Dos::InvalidDrive;
    DirectoryChange change = PlanDirectoryChange(path);
    if (change.SelectsDrive) {
        // Select Disk takes any number; the drive only changes when it exists.
        Dos::SelectDrive(change.Drive);
        if (Dos::CurrentDrive() != change.Drive) return Dos::InvalidDrive;
    }
    if (!change.ChangesDirectory) return Dos::Ok;
    return Dos::ChangeDirectory(ZeroTerminated<256>(split.Rest).Text);
}
