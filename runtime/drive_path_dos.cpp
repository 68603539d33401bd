#include "runtime/drive_path.h"

namespace {
constexpr u8 DefaultDrive = 0;
}  // namespace

Dos::Error CurrentDriveDirectory(DriveDirectory& path) {
    path.Clear();
    char directory[65];
    Dos::Error error = Dos::GetCurrentDirectory(DefaultDrive, directory);
    if (error != Dos::Ok) return error;
    path = JoinDriveDirectory(Dos::CurrentDrive(), StringRef::FromZeroTerminated(directory));
    return Dos::Ok;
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
