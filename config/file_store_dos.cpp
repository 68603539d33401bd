#include "config/file_store.h"

#include "config/file_save.h"

#include "runtime/drive_path.h"

namespace FileStore {

Error Create(const char* name, u16& handle) { return Dos::Create(name, Dos::Attribute::None, handle); }
Error OpenToRead(const char* name, u16& handle) { return Dos::Open(name, Dos::OpenMode::Read, handle); }
Error Write(u16 handle, const char* data, u16 count, u16& written) { return Dos::Write(handle, data, count, written); }
Error Read(u16 handle, char* data, u16 count, u16& read) { return Dos::Read(handle, data, count, read); }
Error Close(u16 handle) { return Dos::Close(handle); }
Error Delete(const char* name) { return Dos::Delete(name); }
Error Rename(const char* from, const char* to) { return Dos::Rename(from, to); }

bool Exists(const char* name) {
    Dos::Attribute attributes{};
    return Dos::GetAttributes(name, attributes) == Dos::Ok;
}

bool HasRoomFor(const char* name, u16 bytes) {
    DrivePath split = SplitDrivePath(StringRef::FromZeroTerminated(name));
    constexpr u8 CurrentDrive = 0;
    u8 drive = split.NamesDrive ? u8(split.Drive + 1) : CurrentDrive;
    Dos::DiskSpace space;
    if (!split.DriveValid && split.NamesDrive) return true;
    return !Dos::FreeDiskSpace(drive, space) || FreeClustersHold(space, bytes);
}

}  // namespace FileStore
