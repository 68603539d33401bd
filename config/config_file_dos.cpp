#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 512;
constexpr Dos::Attribute PlainFile = Dos::Attribute::None;

}  // namespace

DosPathName ConfigFileName() { return ConfigFileName(HomeDir, SourceExt); }

namespace {

Dos::Error WriteWholeFile(const char* name, StringRef bytes) {
    u16 handle;
    Dos::Error error = Dos::Create(name, PlainFile, handle);
    if (error != Dos::Ok) return error;
    u16 written = 0;
    error = Dos::Write(handle, bytes.Data, bytes.Length, written);
    // DOS reports a full disk as a short count, not as an error.
    if (error == Dos::Ok && written != bytes.Length) error = Dos::DiskFull;
    Dos::Error closed = Dos::Close(handle);
    return error == Dos::Ok ? closed : error;
}

}  // namespace

Dos::Error SaveFileWhole(const DosPathName& file, StringRef bytes) {
    using Name = ZeroTerminated<DosPathName::MaxLength + 1>;
    Name name(file);
    Name scratch(ConfigScratchName(file));
    Dos::Error error = WriteWholeFile(scratch.Text, bytes);
    bool oldDeleted = false;
    if (error == Dos::Ok) {
        // Only a name that is there is deleted: what DOS answers for one that
        // is not varies (DOSBox-X says access denied after a refused rename).
        Dos::Attribute attributes{};
        if (Dos::GetAttributes(name.Text, attributes) == Dos::Ok) {
            error = Dos::Delete(name.Text);
            oldDeleted = error == Dos::Ok;
        }
        if (error == Dos::Ok) error = Dos::Rename(scratch.Text, name.Text);
    }
    // Once the old file is deleted the new text is only in the scratch file: it stays.
    if (error != Dos::Ok && !oldDeleted) Dos::Ignore(Dos::Delete(scratch.Text));
    return error;
}

Dos::Error SaveConfig() {
    char image[ConfigFileMaxSize];
    u16 length = FormatConfig(ProjectConfig, image);
    return SaveFileWhole(ConfigFileName(), StringRef(image, length));
}

void LoadConfig() {
    ZeroTerminated<DosPathName::MaxLength + 1> name(ConfigFileName());
    ConfigReader reader(ProjectConfig);
    u16 handle;
    if (Dos::Open(name.Text, Dos::OpenMode::Read, handle) == Dos::Ok) {
        char piece[ReadPiece];
        u16 read = 0;
        while (!reader.Finished() && Dos::Read(handle, piece, ReadPiece, read) == Dos::Ok && read != 0)
            reader.Feed(piece, read);
        Dos::Ignore(Dos::Close(handle));
    }
    ApplyConfig();
}
