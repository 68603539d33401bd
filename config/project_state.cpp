/*
 * Holds the shell's shared state; until ConfigApplied is set, ProjectConfig has no say in which
 * tools are available.
 */
#include "config/project_state.h"

FixedString<12> SourceFile;
FixedString<3> SourceExt;
FixedString<8> SourceBase;
ConfigRecord ProjectConfig;
bool ConfigApplied = false;
DosDirectory HomeDir;
DosDirectory WorkDir;

ToolSet ToolsAvailable() { return ConfigApplied ? AvailableTools(ProjectConfig) : AllTools; }
