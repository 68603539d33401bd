#include "config/file_save.h"

#include "config/file_store.h"
#include "runtime/dos_error_text.h"

namespace {

using Name = ZeroTerminated<DosPathName::MaxLength + 1>;

// Bytes compared at a time when a written file is read back.
constexpr u16 CheckPiece = 128;

Dos::Result<void> WriteWholeFile(const char* name, StringRef bytes) {
    Dos::Result<u16> created = FileStore::Create(name);
    if (created.IsError()) return created.ErrorCode();
    u16 handle = created.Value();
    Dos::Result<u16> written = FileStore::Write(handle, bytes.Data, bytes.Length);
    Dos::Result<void> closed = FileStore::Close(handle);
    if (written.IsError()) return written.ErrorCode();
    // DOS reports a full disk as a short count, not as an error.
    if (written.Value() != bytes.Length) return Dos::Error::DiskFull;
    return closed;
}

// The file holds bytes and nothing more: a DOS may count a write it did not
// make (DOSBox 0.74 on a full FAT image gives the file its size and no data).
Dos::Result<void> CheckWholeFile(const char* name, StringRef bytes) {
    Dos::Result<u16> opened = FileStore::OpenToRead(name);
    if (opened.IsError()) return opened.ErrorCode();
    u16 handle = opened.Value();
    char piece[CheckPiece];
    u16 at = 0;
    Dos::Result<void> checked = Dos::Ok;
    for (;;) {
        Dos::Result<u16> read = FileStore::Read(handle, piece, CheckPiece);
        if (read.IsError()) {
            checked = read.ErrorCode();
            break;
        }
        u16 count = read.Value();
        if (count == 0) break;
        if (count > bytes.Length - at || !(StringRef(piece, count) == StringRef(bytes.Data + at, count))) {
            checked = Dos::Error::DiskFull;
            break;
        }
        at = u16(at + count);
    }
    if (checked.IsOk() && at != bytes.Length) checked = Dos::Error::DiskFull;
    Dos::Ignore(FileStore::Close(handle));
    return checked;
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

Dos::Result<void> SaveFileWhole(const DosPathName& file, StringRef bytes) {
    Name name(file);
    Name scratch(ScratchName(file));
    // DOSBox 0.74 answers a write to a full FAT image with the count it was
    // given and keeps the bytes where a read finds them but no cluster holds
    // them: only the free space tells.
    if (!FileStore::HasRoomFor(scratch.Text, bytes.Length)) return Dos::Error::DiskFull;
    Dos::Result<void> saved = WriteWholeFile(scratch.Text, bytes);
    if (saved.IsOk()) saved = CheckWholeFile(scratch.Text, bytes);
    bool oldDeleted = false;
    if (saved.IsOk()) {
        // Only a name that is there is deleted: what DOS answers for one that
        // is not varies (DOSBox-X says access denied after a refused rename).
        if (FileStore::Exists(name.Text)) {
            saved = FileStore::Delete(name.Text);
            oldDeleted = saved.IsOk();
        }
        if (saved.IsOk()) saved = FileStore::Rename(scratch.Text, name.Text);
    }
    // Once the old file is deleted the new text is only in the scratch file: it stays.
    if (saved.IsError() && !oldDeleted) Dos::Ignore(FileStore::Delete(scratch.Text));
    return saved;
}

String255 NotSavedNotice(StringRef name, Dos::Error error) {
    return FileFailureNotice(StringRef("save"), name, error);
}
