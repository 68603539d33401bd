/*
 * Keeps files as strings in a map and can fail a chosen step or run out of room. A handle is an
 * index into a vector and holds a name, a position and a direction, not the bytes, so each read or
 * write looks its file up on the disk again. Steps that change files, as well as opens and closes,
 * are logged before a scripted failure is looked up, so a failed step shows in the log too.
 */
#include "tests/host/file_store_host.h"

#include <algorithm>

#include "config/file_store.h"

namespace {
constexpr Dos::Error InvalidHandle = Dos::Error(6);
}  // namespace

namespace HostFileStore {
namespace {

Disk disk;

struct Handle {
    std::string Name;
    uint32_t Position = 0;
    bool Writing = false;
    // What a misreporting write claims beyond the bytes it stored.
    uint32_t Claimed = 0;
    bool Open = false;
};
std::vector<Handle> handles;

// Removes the scripted error as it returns it, so the same step succeeds when tried again.
Dos::Error Failing(const std::string& step) {
    auto it = disk.Fails.find(step);
    if (it == disk.Fails.end()) return Dos::NoError;
    Dos::Error error = it->second;
    disk.Fails.erase(it);
    return error;
}

// The pointer holds only until the next NewHandle, which may move the vector.
Handle* Find(u16 handle) {
    if (handle >= handles.size() || !handles[handle].Open) return nullptr;
    return &handles[handle];
}

u16 NewHandle(const std::string& name, bool writing) {
    // Closed handles keep their slot, so a number is not given out again before Reset and a stale
    // one is still refused.
    handles.push_back(Handle{name, 0, writing, 0, true});
    return u16(handles.size() - 1);
}

}  // namespace

Disk& Get() { return disk; }

void Reset() {
    disk = Disk{};
    handles.clear();
}

}  // namespace HostFileStore

namespace FileStore {

using namespace HostFileStore;

Dos::Result<u16> Create(const char* name) {
    disk.Log.push_back("create " + std::string(name));
    if (Dos::Error error = Failing("create"); error != Dos::NoError) return error;
    // Without emptying, a file that is not there yet enters the map only with its first write.
    if (disk.CreateEmpties) disk.Files[name].clear();
    return NewHandle(name, true);
}

Dos::Result<u16> OpenToRead(const char* name) {
    disk.Log.push_back("open " + std::string(name));
    if (Dos::Error error = Failing("open"); error != Dos::NoError) return error;
    if (!disk.Files.count(name)) return Dos::Error::FileNotFound;
    return NewHandle(name, false);
}

Dos::Result<u16> Write(u16 handle, const char* data, u16 count) {
    Handle* h = Find(handle);
    if (h == nullptr || !h->Writing) return InvalidHandle;
    disk.Log.push_back("write " + std::to_string(count));
    if (Dos::Error error = Failing("write"); error != Dos::NoError) return error;
    // With 10 bytes free, a write of 25 stores 10 and leaves the disk full.
    uint32_t taken = std::min<uint32_t>(count, disk.Free);
    disk.Free -= taken;
    std::string& file = disk.Files[h->Name];
    file.replace(h->Position, taken, data, taken);
    h->Position += taken;
    // ShortCount goes on to the true count below. For FullCount, with 10 of 25 bytes taken, 15
    // zeros follow the data so that the file has its full size, while the position stays at 10.
    if (taken < count && disk.WhenFull != FullDisk::ShortCount) {
        if (disk.WhenFull == FullDisk::FullCount) file.replace(h->Position, count - taken, count - taken, '\0');
        return count;
    }
    return u16(taken);
}

Dos::Result<u16> Read(u16 handle, char* data, u16 count) {
    Handle* h = Find(handle);
    if (h == nullptr || h->Writing) return InvalidHandle;
    if (Dos::Error error = Failing("read"); error != Dos::NoError) return error;
    const std::string& file = disk.Files[h->Name];
    // At or past the end nothing is left, and the read succeeds with a count of 0, the DOS sign of
    // end of file.
    uint32_t left = h->Position < file.size() ? uint32_t(file.size() - h->Position) : 0;
    u16 read = u16(std::min<uint32_t>(count, left));
    std::copy_n(file.data() + h->Position, read, data);
    h->Position += read;
    return read;
}

Dos::Result<void> Close(u16 handle) {
    Handle* h = Find(handle);
    if (h == nullptr) return InvalidHandle;
    // Comes before the scripted failure, so a close that reports an error has still given up the
    // handle.
    h->Open = false;
    disk.Log.push_back("close " + h->Name);
    if (Dos::Error error = Failing("close"); error != Dos::NoError) return error;
    return Dos::Ok;
}

Dos::Result<void> Delete(const char* name) {
    disk.Log.push_back("delete " + std::string(name));
    if (Dos::Error error = Failing("delete"); error != Dos::NoError) return error;
    if (!disk.Files.erase(name)) return Dos::Error::FileNotFound;
    return Dos::Ok;
}

Dos::Result<void> Rename(const char* from, const char* to) {
    disk.Log.push_back("rename " + std::string(from) + " " + std::string(to));
    if (Dos::Error error = Failing("rename"); error != Dos::NoError) return error;
    if (!disk.Files.count(from)) return Dos::Error::FileNotFound;
    // As in DOS, a rename does not replace a file: the target must be deleted first.
    if (disk.Files.count(to)) return Dos::Error::AccessDenied;
    disk.Files[to] = disk.Files[from];
    disk.Files.erase(from);
    return Dos::Ok;
}

bool Exists(const char* name) { return disk.Files.count(name) != 0; }

bool HasRoomFor(const char*, u16 bytes) { return !disk.TellsFree || bytes <= disk.Free; }

}  // namespace FileStore
