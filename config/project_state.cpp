#include "config/project_state.h"

ConfigRecord ProjectConfig;
FixedString<3> SourceExt;
FixedString<67> HomeDir;
FixedString<67> WorkDir;
