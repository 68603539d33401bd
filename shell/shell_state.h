#pragma once

#include "config/project_state.h"
#include "config/tools.h"
#include "runtime/fixed_string.h"

// Shell-wide state beside the project's: global, alive for the whole run.
extern FixedString<12> SourceFile;
extern FixedString<8> SourceBase;
// The tools the last applied configuration lets run; all before the first.
extern ToolSet ToolsAvailable;
