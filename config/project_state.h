#pragma once

#include "config/project_config.h"
#include "config/tools.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The shell's state: global, alive for the whole run.

// The source file as typed or picked, and the configuration of its extension.
extern FixedString<12> SourceFile;
extern FixedString<3> SourceExt;
extern FixedString<8> SourceBase;  // SourceFile up to its first "."
extern ConfigRecord ProjectConfig;
// Set by the first ApplyConfig.
extern bool ConfigApplied;
// The directory the shell was started from, where the configuration files live.
extern DosDirectory HomeDir;
// The directory the tools run in: SourceDir without its last character, or
// the directory a source file was picked from.
extern DosDirectory WorkDir;

// The tools the applied configuration lets run; all before the first.
ToolSet ToolsAvailable();
