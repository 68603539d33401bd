#include "tests/host/file_store_host.h"

#include <algorithm>

#include "config/file_store.h"

namespace {
constexpr Dos::Error InvalidHandle = 6;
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

uint16_t Failing(const std::string& step) {
    auto it = disk.Fails.find(step);
    if (it == disk.Fails.end()) return 0;
    uint16_t error = it->second;
    disk.Fails.erase(it);
    return error;
}

Handle* Find(u16 handle) {
    if (handle >= handles.size() || !handles[handle].Open) return nullptr;
    return &handles[handle];
}

u16 NewHandle(const std::string& name, bool writing) {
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

Error Create(const char* name, u16& handle) {
    disk.Log.push_back("create " + std::string(name));
    if (uint16_t error = Failing("create")) return error;
    if (disk.CreateEmpties) disk.Files[name].clear();
    handle = NewHandle(name, true);
    return Dos::Ok;
}

Error OpenToRead(const char* name, u16& handle) {
    disk.Log.push_back("open " + std::string(name));
    if (uint16_t error = Failing("open")) return error;
    if (!disk.Files.count(name)) return Dos::FileNotFound;
    handle = NewHandle(name, false);
    return Dos::Ok;
}

Error Write(u16 handle, const char* data, u16 count, u16& written) {
    Handle* h = Find(handle);
    if (h == nullptr || !h->Writing) return InvalidHandle;
    disk.Log.push_back("write " + std::to_string(count));
    if (uint16_t error = Failing("write")) return error;
    uint32_t taken = std::min<uint32_t>(count, disk.Free);
    disk.Free -= taken;
    std::string& file = disk.Files[h->Name];
    file.replace(h->Position, taken, data, taken);
    h->Position += taken;
    written = u16(taken);
    if (taken < count && disk.WhenFull != FullDisk::ShortCount) {
        if (disk.WhenFull == FullDisk::FullCount) file.replace(h->Position, count - taken, count - taken, '\0');
        written = count;
    }
    return Dos::Ok;
}

Error Read(u16 handle, char* data, u16 count, u16& read) {
    Handle* h = Find(handle);
    if (h == nullptr || h->Writing) return InvalidHandle;
    if (uint16_t error = Failing("read")) return error;
    const std::string& file = disk.Files[h->Name];
    uint32_t left = h->Position < file.size() ? uint32_t(file.size() - h->Position) : 0;
    read = u16(std::min<uint32_t>(count, left));
    std::copy_n(file.data() + h->Position, read, data);
    h->Position += read;
    return Dos::Ok;
}

Error Close(u16 handle) {
    Handle* h = Find(handle);
    if (h == nullptr) return InvalidHandle;
    h->Open = false;
    disk.Log.push_back("close " + h->Name);
    if (uint16_t error = Failing("close")) return error;
    return Dos::Ok;
}

Error Delete(const char* name) {
    disk.Log.push_back("delete " + std::string(name));
    if (uint16_t error = Failing("delete")) return error;
    return disk.Files.erase(name) ? Dos::Ok : Dos::FileNotFound;
}

Error Rename(const char* from, const char* to) {
    disk.Log.push_back("rename " + std::string(from) + " " + std::string(to));
    if (uint16_t error = Failing("rename")) return error;
    if (!disk.Files.count(from)) return Dos::FileNotFound;
    if (disk.Files.count(to)) return Dos::AccessDenied;
    disk.Files[to] = disk.Files[from];
    disk.Files.erase(from);
    return Dos::Ok;
}

bool Exists(const char* name) { return disk.Files.count(name) != 0; }

bool HasRoomFor(const char*, u16 bytes) { return !disk.TellsFree || bytes <= disk.Free; }

}  // namespace FileStore
