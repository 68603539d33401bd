/*
 * Loads the recent list from the start directory and records the current source file in it. The
 * list is read from disk again for each change, then written back whole through SaveFileWhole.
 * Failures are not reported: loading gives an empty list, and remembering simply returns.
 */
#include "config/config_file.h"
#include "config/project_state.h"
#include "config/recent_files.h"
#include "runtime/dos.h"

namespace {

DosPathName RecentFilesPath() {
    DosPathName path;
    // An empty path is the failure signal that both callers test before touching a file.
    if (!JoinPath(HomeDir, RecentFilesName, path)) path.Clear();
    return path;
}

}  // namespace

RecentFiles LoadRecentFiles() {
    DosPathName path = RecentFilesPath();
    ZeroTerminated<DosPathMax + 1> name(path);
    u16 handle;
    if (path.IsEmpty() || Dos::Open(name.Text, Dos::OpenMode::Read, handle) != Dos::Ok) return RecentFiles{};
    // One byte more than a whole list: a longer file is damaged.
    static char bytes[RecentFiles::FileMaxSize + 1];
    u16 read = 0;
    Dos::Error error = Dos::Read(handle, bytes, sizeof bytes, read);
    Dos::Ignore(Dos::Close(handle));
    if (error != Dos::Ok || read > RecentFiles::FileMaxSize) return RecentFiles{};
    return RecentFiles::Parse(StringRef(bytes, read));
}

void RememberSourceFile() {
    ZeroTerminated<DosPathMax + 1> source(SourceFile);
    char full[128];
    DosPathName path = RecentFilesPath();
    if (path.IsEmpty() || Dos::FullName(source.Text, full) != Dos::Ok) return;
    // A list that cannot be read loads as empty, so the one saved afterwards starts afresh with
    // this path.
    RecentFiles list = LoadRecentFiles();
    list.Add(StringRef::FromZeroTerminated(full));
    static char image[RecentFiles::FileMaxSize];
    u16 length = list.Format(image);
    Dos::Ignore(SaveFileWhole(path, StringRef(image, length)));
}
