#pragma once

#include "config/project_config.h"
#include "runtime/fixed_string.h"

// Shell-wide state: global, alive for the whole run.
extern ConfigRecord ProjectConfig;
extern FixedString<12> SourceFile;
extern FixedString<3> SourceExt;
extern FixedString<8> SourceBase;
extern FixedString<67> HomeDir;
extern FixedString<67> WorkDir;
// PATH as found before the shell first changed it, kept whole; empty means
// PATH was never changed.
extern String255 SavedPath;
