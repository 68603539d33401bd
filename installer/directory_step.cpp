#include "installer/directory_step.h"

#include "installer/install_paths.h"

namespace {

constexpr Dos::Error InvalidDrive = 15;

}  // namespace

Dos::Error EnterDirectory(StringRef path) {
    DrivePath split = SplitDrivePath(path);
    if (split.NamesDrive) {
        if (!split.DriveValid) return InvalidDrive;
        // Select Disk takes any number; the drive only changes when it exists.
        Dos::SelectDrive(split.Drive);
        if (Dos::CurrentDrive() != split.Drive) return InvalidDrive;
        if (split.Rest.IsEmpty()) return Dos::Ok;
    }
    return Dos::ChangeDirectory(ZeroTerminated<256>(split.Rest).Text);
}
