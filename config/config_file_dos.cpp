#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 512;

}  // namespace

DosPathName ConfigFileName() { return ConfigFileName(HomeDir, SourceExt); }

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
