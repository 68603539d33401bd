/*
 * Turns a ConfigRecord into its text file and back, with the ConfigFields table deciding the order
 * and width of the lines for both directions. The reader takes one character at a time and keeps
 * its place between pieces, so a piece may end anywhere, even between CR and LF.
 */
#include "config/config_file.h"

#include "config/file_save.h"

namespace {

constexpr char CarriageReturn = 0x0D;
constexpr char LineFeed = 0x0A;
constexpr char EndOfFile = 0x1A;

}  // namespace

StringRef ConfigFieldText(const ConfigRecord& record, u16 index) { return record.*ConfigFields[index].Member; }

ConfigReader::ConfigReader(ConfigRecord& record) : record_(record) { record_ = ConfigRecord{}; }

void ConfigReader::Feed(const char* data, u16 count) {
    // Testing Finished before each character keeps line_ a valid index into ConfigFields when Take
    // uses it.
    for (u16 i = 0; i < count && !Finished(); ++i) Take(data[i]);
}

void ConfigReader::Take(char c) {
    bool lineJustEnded = afterCr_;
    // The flag lasts for one character: after CR LF LF the second LF goes into the next field.
    afterCr_ = false;
    if (lineJustEnded && c == LineFeed) return;
    if (c == EndOfFile) {
        ended_ = true;
    } else if (c == CarriageReturn) {
        ++line_;
        afterCr_ = true;
    } else {
        const ConfigFieldSpec& field = ConfigFields[line_];
        ConfigField& text = record_.*field.Member;
        if (text.Length < field.Width) text.Append(c);
    }
}

// Nothing is cut here: the image has room because each text keeps within its field's Width, 12 *
// (67 + 2) + (3 + 2) = 833 bytes.
u16 FormatConfig(const ConfigRecord& record, char (&image)[ConfigFileMaxSize]) {
    u16 length = 0;
    for (u16 field = 0; field < ConfigFieldCount; ++field) {
        StringRef text = ConfigFieldText(record, field);
        for (u16 i = 0; i < text.Length; ++i) image[length++] = text[i];
        image[length++] = CarriageReturn;
        image[length++] = LineFeed;
    }
    return length;
}

ConfigFileBaseText ConfigFileBaseName(StringRef ext) {
    ConfigFileBaseText name(StringRef("DUV_"));
    name.Append(ext);
    name.Append(StringRef(".CFG"));
    return name;
}

DosPathName ConfigFileName(StringRef homeDir, StringRef ext) {
    DosPathName name;
    JoinPath(homeDir, ConfigFileBaseName(ext), name);
    return name;
}

String255 ConfigNotSavedNotice(StringRef ext, Dos::Error error) {
    return NotSavedNotice(ConfigFileBaseName(ext), error);
}
