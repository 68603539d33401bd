#include "config/project_state.h"

ConfigRecord ProjectConfig;
FixedString<3> SourceExt;
DosDirectory HomeDir;
DosDirectory WorkDir;
