#pragma once

#include "config/project_config.h"
#include "runtime/fixed_string.h"

// The command line of a tool item (keys 1 to 5 of the main menu), cut to 255
// characters; empty for any other key. The single spaces stand whatever the
// parts around them hold, and RunDir is put directly in front of the base name.
String255 BuildToolCommand(u32 key, const ConfigRecord& config, StringRef sourceFile, StringRef sourceBase);
