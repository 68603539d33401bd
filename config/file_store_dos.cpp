/*
 * Carries out the file services of a save through DOS. Most calls pass straight on; the existence
 * and free space checks turn DOS answers into yes or no.
 */
#include "config/file_store.h"

#include "config/file_save.h"

#include "runtime/drive_path.h"

namespace FileStore {

Dos::Result<u16> Create(const char* name) { return Dos::Create(name, Dos::Attribute::None); }
Dos::Result<u16> OpenToRead(const char* name) { return Dos::Open(name, Dos::OpenMode::Read); }
Dos::Result<u16> Write(u16 handle, const char* data, u16 count) { return Dos::Write(handle, data, count); }
Dos::Result<u16> Read(u16 handle, char* data, u16 count) { return Dos::Read(handle, data, count); }
Dos::Result<void> Close(u16 handle) { return Dos::Close(handle); }
Dos::Result<void> Delete(const char* name) { return Dos::Delete(name); }
Dos::Result<void> Rename(const char* from, const char* to) { return Dos::Rename(from, to); }

bool Exists(const char* name) { return Dos::GetAttributes(name).IsOk(); }

bool HasRoomFor(const char* name, u16 bytes) {
    DrivePath split = SplitDrivePath(StringRef::FromZeroTerminated(name));
    constexpr u8 CurrentDrive = 0;
    // DOS takes 0 for the current drive and 1 for A:, so the drive's index is raised by one.
    u8 drive = split.NamesDrive ? u8(split.Drive + 1) : CurrentDrive;
    // No space can be asked of an invalid drive: the answer is true, and the save goes on to
    // Create for its result.
    if (!split.DriveValid && split.NamesDrive) return true;
    Dos::Result<Dos::DiskSpace> space = Dos::FreeDiskSpace(drive);
    return space.IsError() || FreeClustersHold(space.Value(), bytes);
}

}  // namespace FileStore
