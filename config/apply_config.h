#pragma once

#include "config/tools.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// Makes ProjectConfig take effect: WorkDir (SourceDir without its last
// character) becomes current, and PATH in the shell's own environment becomes
// the PATH found before the first change followed directly by the configured
// Path. ToolsAvailable follows the configuration from then on.
void ApplyConfig();

// Puts PATH back as it was found, when the shell ever took it; failure ignored.
void RestorePathAtShutdown();

// The pure rules behind them.

// SourceDir without its last character, except that a drive's root such as
// C:\ stays whole.
DosDirectory WorkDirFor(StringRef sourceDir);

// The environment that PATH lives in.
class PathEnvironment {
public:
    // Finds the block; when it cannot be found every later change is refused.
    virtual void Describe() = 0;
    virtual String255 Lookup(StringRef name) = 0;
    virtual bool Assign(StringRef name, StringRef value) = 0;

protected:
    ~PathEnvironment() = default;
};

// The PATH found before the first change, and whether it has been taken. It is
// taken once, at the first application with a non-empty Path, also when PATH
// was empty or absent then.
struct PathMemory {
    bool& Taken;
    String255& Saved;
};

// Restores the saved PATH when one was taken; then, for a non-empty Path,
// takes PATH the first time and sets it to the saved value followed by Path,
// cut to 255. A value that does not fit leaves PATH as the restore left it.
void ApplyConfigPath(PathEnvironment& env, PathMemory memory, StringRef configPath);
void RestoreSavedPath(PathEnvironment& env, PathMemory memory);
