#pragma once

#include "config/file_save.h"
#include "config/project_config.h"
#include "config/tools.h"
#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// A configuration file holds the record's fields in the order of
// ConfigFields, one line each, every line ended by CR LF and nothing else.

// The record's fields by line number, 0 to ConfigFieldCount - 1.
StringRef ConfigFieldText(const ConfigRecord& record, u16 index);

// Reads a configuration file fed in pieces of any size. Each line gives its
// field at most the field's length; the rest of a long line is skipped. CR
// ends a line, and an LF directly after it is skipped; any other LF is an
// ordinary character. Ctrl-Z ends the data, as does the end of the input;
// lines past the last field are ignored.
class ConfigReader {
public:
    // Empties every field of the record.
    explicit ConfigReader(ConfigRecord& record);
    void Feed(const char* data, u16 count);
    // True when nothing fed from now on can change the record.
    bool Finished() const { return ended_ || line_ >= ConfigFieldCount; }

private:
    void Take(char c);

    ConfigRecord& record_;
    u16 line_ = 0;
    bool afterCr_ = false;
    bool ended_ = false;
};

constexpr u16 ConfigFileMaxSize = [] {
    constexpr u16 LineEnd = 2;  // CR LF
    u16 size = 0;
    for (const ConfigFieldSpec& field : ConfigFields) size = u16(size + field.Width + LineEnd);
    return size;
}();

// The file image of a record; returns its length.
u16 FormatConfig(const ConfigRecord& record, char (&image)[ConfigFileMaxSize]);

using ConfigFileBaseText = FixedString<11>;

// "DUV_" + ext + ".CFG".
ConfigFileBaseText ConfigFileBaseName(StringRef ext);

// homeDir + "\DUV_" + ext + ".CFG", with a single backslash when homeDir
// already ends in one (a drive's root): DOS refuses a doubled one. An empty
// homeDir gives the name alone.
DosPathName ConfigFileName(StringRef homeDir, StringRef ext);

// Over the shell's state: HomeDir, SourceExt and ProjectConfig.
DosPathName ConfigFileName();

// Saves the record as SaveFileWhole (config/file_save.h) saves a file: the old
// file stays as it was when the save fails. Ok, or the DOS error that stopped
// it.
[[nodiscard]] Dos::Result<void> SaveConfig();

// The notice for a save of ext's configuration that failed with error, in
// words: " Cannot save DUV_PAS.CFG: disk full! Press Any Key. ".
String255 ConfigNotSavedNotice(StringRef ext, Dos::Error error);
// Reads the file into ProjectConfig (every field empty when it cannot be
// opened), then ApplyConfig, in every case.
void LoadConfig();
