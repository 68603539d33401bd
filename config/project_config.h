#pragma once

#include "runtime/fixed_string.h"

constexpr u8 ConfigFieldWidth = 67;
using ConfigField = FixedString<ConfigFieldWidth>;

// The configuration of one source extension, edited in place by the setup
// screen. ConfigFields below gives the order of its fields.
struct ConfigRecord {
    ConfigField SourceDir;
    ConfigField Path;
    ConfigField Editor;
    ConfigField EditorParams;
    ConfigField Compiler;
    ConfigField CompilerParams;
    ConfigField Linker;
    ConfigField LinkerParams;
    ConfigField Debugger;
    ConfigField DebuggerParams;
    ConfigField RunDir;
    ConfigField RunParams;
    ConfigField RunExt;  // at most RunExtWidth characters
};

constexpr u8 RunExtWidth = 3;

// A field of the record: its prompt on the setup screen, where it is held,
// the most characters it takes (from the file and from the keyboard), and
// whether the setup screen upper-cases it as it is typed.
struct ConfigFieldSpec {
    const char* Label;
    ConfigField ConfigRecord::*Member;
    u8 Width;
    bool UpperCase;
};

// The order of the lines in the file and of the fields on the setup screen. A
// new field goes after the last, so that every existing file keeps its meaning.
inline constexpr ConfigFieldSpec ConfigFields[] = {
    {"Source Dir:", &ConfigRecord::SourceDir, ConfigFieldWidth, true},
    {"Path:", &ConfigRecord::Path, ConfigFieldWidth, true},
    {"  Editor:", &ConfigRecord::Editor, ConfigFieldWidth, false},
    {"  Params:", &ConfigRecord::EditorParams, ConfigFieldWidth, false},
    {"Compiler:", &ConfigRecord::Compiler, ConfigFieldWidth, false},
    {"  Params:", &ConfigRecord::CompilerParams, ConfigFieldWidth, false},
    {"  Linker:", &ConfigRecord::Linker, ConfigFieldWidth, false},
    {"  Params:", &ConfigRecord::LinkerParams, ConfigFieldWidth, false},
    {"Debugger:", &ConfigRecord::Debugger, ConfigFieldWidth, false},
    {"  Params:", &ConfigRecord::DebuggerParams, ConfigFieldWidth, false},
    {" Run Dir:", &ConfigRecord::RunDir, ConfigFieldWidth, true},
    {"  Params:", &ConfigRecord::RunParams, ConfigFieldWidth, false},
    {" Run Ext:", &ConfigRecord::RunExt, RunExtWidth, true},
};
constexpr u16 ConfigFieldCount = sizeof ConfigFields / sizeof ConfigFields[0];

constexpr bool EachFieldOnce() {
    for (u16 i = 0; i < ConfigFieldCount; ++i)
        for (u16 j = 0; j < i; ++j)
            if (ConfigFields[i].Member == ConfigFields[j].Member) return false;
    return true;
}
static_assert(EachFieldOnce() && sizeof(ConfigRecord) == ConfigFieldCount * sizeof(ConfigField),
              "every field of the record is in the table once");
