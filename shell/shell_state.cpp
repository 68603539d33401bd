/*
 * Defines the shell-wide variables; the source names start out empty.
 */
#include "shell/shell_state.h"

FixedString<12> SourceFile;
FixedString<8> SourceBase;
// Sets the bits below ToolBit(ToolCount), one for each tool.
ToolSet ToolsAvailable = ToolSet(ToolBit(ToolCount) - 1);
