#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "toolkit/dir_source.h"

namespace DirSource {
namespace {

constexpr u16 PatternSize = 128;  // DOS paths end well before this

// DOS keeps the state of a search in the record between FindFirst and FindNext.
Dos::SearchRecord Search;

Dos::Result<void> Take(Dos::Result<void> found, Entry& entry) {
    if (found.IsError()) return found;
    u16 length = 0;
    while (length < sizeof Search.Name && Search.Name[length] != 0) ++length;
    entry.Name = StringRef(Search.Name, length);
    entry.Attribute = Search.Attribute;
    return Dos::Ok;
}

}  // namespace

Dos::Result<void> CurrentDirectory(DosDirectory& path) { return CurrentDriveDirectory(path); }

Dos::Result<void> First(StringRef pattern, Dos::Attribute attributes, Entry& entry) {
    ZeroTerminated<PatternSize> name(pattern);
    return Take(Dos::FindFirst(name.Text, attributes, Search), entry);
}

Dos::Result<void> Next(Entry& entry) { return Take(Dos::FindNext(Search), entry); }

}  // namespace DirSource
