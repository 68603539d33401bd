#pragma once

#include "runtime/fixed_string.h"

using ConfigField = FixedString<67>;

// The configuration of one source extension. The field order is the order of
// the lines in its file and of the fields on the setup screen.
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
    FixedString<3> RunExt;
};
static_assert(sizeof(ConfigRecord) == 820);

constexpr u16 ConfigFieldCount = 13;
