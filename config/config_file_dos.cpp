#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "runtime/dos.h"

namespace {

constexpr u16 ReadPiece = 512;
constexpr u8 PlainFile = 0;

}  // namespace

ConfigFileNameText ConfigFileName() { return ConfigFileName(HomeDir, SourceExt); }

Dos::Error SaveConfig() {
    ZeroTerminated<ConfigFileNameText::MaxLength + 1> name(ConfigFileName());
    u16 handle;
    Dos::Error error = Dos::Create(name.Text, PlainFile, handle);
    if (error != Dos::Ok) return error;
    char image[ConfigFileMaxSize];
    u16 length = FormatConfig(ProjectConfig, image);
    u16 written = 0;
    error = Dos::Write(handle, image, length, written);
    // DOS reports a full disk as a short count, not as an error.
    if (error == Dos::Ok && written != length) error = Dos::DiskFull;
    Dos::Error closed = Dos::Close(handle);
    if (error == Dos::Ok) error = closed;
    if (error != Dos::Ok) Dos::Delete(name.Text);
    return error;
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
