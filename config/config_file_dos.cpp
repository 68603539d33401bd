#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 512;
constexpr u8 PlainFile = 0;

}  // namespace

ConfigFileNameText ConfigFileName() { return ConfigFileName(HomeDir, SourceExt); }

void SaveConfig() {
    ZeroTerminated<ConfigFileNameText::MaxLength + 1> name(ConfigFileName());
    u16 handle;
    if (Dos::Create(name.Text, PlainFile, handle) != Dos::Ok) return;
    char image[ConfigFileMaxSize];
    u16 length = FormatConfig(ProjectConfig, image);
    u16 written;
    Dos::Write(handle, image, length, written);
    Dos::Close(handle);
}

ToolSet LoadConfig() {
    ZeroTerminated<ConfigFileNameText::MaxLength + 1> name(ConfigFileName());
    ConfigReader reader(ProjectConfig);
    u16 handle;
    if (Dos::Open(name.Text, Dos::OpenMode::Read, handle) == Dos::Ok) {
        char piece[ReadPiece];
        u16 read = 0;
        while (!reader.Finished() && Dos::Read(handle, piece, ReadPiece, read) == Dos::Ok && read != 0)
            reader.Feed(piece, read);
        Dos::Close(handle);
    }
    return ApplyConfig();
}
