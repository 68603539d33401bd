#pragma once

#include "config/project_config.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The project the shell works on: global, alive for the whole run.
extern ConfigRecord ProjectConfig;
extern FixedString<3> SourceExt;
// The directory the shell was started from, where the configuration files live.
extern DosDirectory HomeDir;
// The directory the tools run in: SourceDir without its last character, or
// the directory a source file was picked from.
extern DosDirectory WorkDir;
