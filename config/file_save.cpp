#include "config/file_save.h"

#include "config/file_store.h"
#include "runtime/dos_error_text.h"

namespace {

using Name = ZeroTerminated<DosPathName::MaxLength + 1>;

// Bytes compared at a time when a written file is read back.
constexpr u16 CheckPiece = 128;

Dos::Error WriteWholeFile(const char* name, StringRef bytes) {
    u16 handle;
    Dos::Error error = FileStore::Create(name, handle);
    if (error != Dos::Ok) return error;
    u16 written = 0;
    error = FileStore::Write(handle, bytes.Data, bytes.Length, written);
    // DOS reports a full disk as a short count, not as an error.
    if (error == Dos::Ok && written != bytes.Length) error = Dos::DiskFull;
    Dos::Error closed = FileStore::Close(handle);
    return error == Dos::Ok ? closed : error;
}

// The file holds bytes and nothing more: a DOS may count a write it did not
// make (DOSBox 0.74 on a full FAT image gives the file its size and no data).
Dos::Error CheckWholeFile(const char* name, StringRef bytes) {
    u16 handle;
    Dos::Error error = FileStore::OpenToRead(name, handle);
    if (error != Dos::Ok) return error;
    char piece[CheckPiece];
    u16 at = 0;
    for (;;) {
        u16 read = 0;
        error = FileStore::Read(handle, piece, CheckPiece, read);
        if (error != Dos::Ok || read == 0) break;
        if (read > bytes.Length - at || !(StringRef(piece, read) == StringRef(bytes.Data + at, read))) {
            error = Dos::DiskFull;
            break;
        }
        at = u16(at + read);
    }
    if (error == Dos::Ok && at != bytes.Length) error = Dos::DiskFull;
    Dos::Ignore(FileStore::Close(handle));
    return error;
}

}  // namespace

bool FreeClustersHold(const Dos::DiskSpace& space, u16 bytes) {
    u32 cluster = u32(space.SectorsPerCluster) * space.BytesPerSector;
    if (cluster == 0) return true;
    return (u32(bytes) + cluster - 1) / cluster <= space.AvailableClusters;
}

DosPathName ScratchName(const DosPathName& file) {
    constexpr StringRef ScratchExtension(".$$$");
    StringRef own = LastPart(file);
    DosPathName name(StringRef(file.Text, u16(file.Length - own.Length + own.Find('.'))));
    name.Append(ScratchExtension);
    return name;
}

Dos::Error SaveFileWhole(const DosPathName& file, StringRef bytes) {
    Name name(file);
    Name scratch(ScratchName(file));
    // DOSBox 0.74 answers a write to a full FAT image with the count it was
    // given and keeps the bytes where a read finds them but no cluster holds
    // them: only the free space tells.
    if (!FileStore::HasRoomFor(scratch.Text, bytes.Length)) return Dos::DiskFull;
    Dos::Error error = WriteWholeFile(scratch.Text, bytes);
    if (error == Dos::Ok) error = CheckWholeFile(scratch.Text, bytes);
    bool oldDeleted = false;
    if (error == Dos::Ok) {
        // Only a name that is there is deleted: what DOS answers for one that
        // is not varies (DOSBox-X says access denied after a refused rename).
        if (FileStore::Exists(name.Text)) {
            error = FileStore::Delete(name.Text);
            oldDeleted = error == Dos::Ok;
        }
        if (error == Dos::Ok) error = FileStore::Rename(scratch.Text, name.Text);
    }
    // Once the old file is deleted the new text is only in the scratch file: it stays.
    if (error != Dos::Ok && !oldDeleted) Dos::Ignore(FileStore::Delete(scratch.Text));
    return error;
}

String255 NotSavedNotice(StringRef name, Dos::Error error) {
    String255 notice(StringRef(" Cannot save "));
    notice.Append(name);
    notice.Append(StringRef(": "));
    notice.Append(DosErrorText(error));
    notice.Append(StringRef("! Press Any Key. "));
    return notice;
}
