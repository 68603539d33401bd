#include "config/config_file.h"
#include "config/file_save.h"
#include "config/project_state.h"
#include "config/recent_files.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 256;
constexpr u16 IsDevice = 0x80;  // 4400h's bit for a character device

DosPathName RecentFilesPath() {
    DosPathName path;
    // An empty path is the failure signal that both callers test before touching a file.
    if (!JoinPath(HomeDir, RecentFilesName, path)) path.Clear();
    return path;
}

// The full name DOS makes of path (upper case, from the current directory);
// empty when it cannot.
DosPathName Qualified(StringRef path) {
    ZeroTerminated<DosPathMax + 1> name(path);
    char full[128];
    if (Dos::FullName(name.Text, full).IsError()) return DosPathName{};
    StringRef qualified = StringRef::FromZeroTerminated(full);
    return qualified.Length <= DosPathMax ? DosPathName(qualified) : DosPathName{};
}

bool IsDeviceName(const char* name) {
    Dos::Result<u16> opened = Dos::Open(name, Dos::OpenMode::Read);
    if (opened.IsError()) return false;
    bool device = (Dos::DeviceInformation(opened.Value()).ValueOr(0) & IsDevice) != 0;
    Dos::Ignore(Dos::Close(opened.Value()));
    return device;
}

}  // namespace

RecentFiles LoadRecentFiles() {
    DosPathName path = RecentFilesPath();
    ZeroTerminated<DosPathMax + 1> name(path);
    RecentFiles list;
    if (path.IsEmpty()) return list;
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    if (opened.IsError()) return list;
    u16 handle = opened.Value();
    // A relative or lower-case spelling of a file is the file's one entry; a
    // name DOS cannot qualify (its drive is gone) stays as it was written.
    RecentFiles::Reader reader(list, Qualified);
    char piece[ReadPiece];
    for (;;) {
        u16 count = Dos::Read(handle, piece, ReadPiece).ValueOr(0);
        if (count == 0) break;
        reader.Feed(piece, count);
    }
    reader.Finish();
    Dos::Ignore(Dos::Close(handle));
    return list;
}

Dos::Result<void> RememberSourceFile() {
    ZeroTerminated<DosPathMax + 1> source(SourceFile);
    DosPathName path = RecentFilesPath();
    DosPathName full = Qualified(SourceFile);
    if (path.IsEmpty() || full.IsEmpty() || IsDeviceName(source.Text)) return Dos::Ok;
    RecentFiles list = LoadRecentFiles();
    static char before[RecentFiles::FileMaxSize];
    static char image[RecentFiles::FileMaxSize];
    u16 oldLength = list.Format(before);
    list.Add(full);
    u16 length = list.Format(image);
    if (length == oldLength && StringRef(image, length) == StringRef(before, oldLength)) return Dos::Ok;
    return SaveFileWhole(path, StringRef(image, length));
}
