/*
 * Moves ProjectConfig between memory and the file that HomeDir and SourceExt name, so both must be
 * set before a load or a save.
 */
#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 512;

}  // namespace

DosPathName ConfigFileName() { return ConfigFileName(HomeDir, SourceExt); }

Dos::Result<void> SaveConfig() {
    char image[ConfigFileMaxSize];
    u16 length = FormatConfig(ProjectConfig, image);
    return SaveFileWhole(ConfigFileName(), StringRef(image, length));
}

void LoadConfig() {
    ZeroTerminated<DosPathName::MaxLength + 1> name(ConfigFileName());
    // Constructing the reader empties the record, so it comes before the open that may fail.
    ConfigReader reader(ProjectConfig);
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    if (opened.IsOk()) {
        u16 handle = opened.Value();
        char piece[ReadPiece];
        while (!reader.Finished()) {
            // A read error counts as the end of the file; the fields read so far stay.
            u16 read = Dos::Read(handle, piece, ReadPiece).ValueOr(0);
            if (read == 0) break;
            reader.Feed(piece, read);
        }
        Dos::Ignore(Dos::Close(handle));
    }
    ApplyConfig();
}
