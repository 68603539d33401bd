#include "shell/shell_state.h"

ConfigRecord ProjectConfig;
FixedString<12> SourceFile;
FixedString<3> SourceExt;
FixedString<8> SourceBase;
FixedString<67> HomeDir;
FixedString<67> WorkDir;
String255 SavedPath;
