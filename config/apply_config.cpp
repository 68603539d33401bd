/*
 * Works out the tools' directory and rebuilds PATH from one saved base, so a second configuration
 * replaces the first one's addition instead of piling onto it.
 */
#include "config/apply_config.h"

#include "runtime/dos_path.h"

namespace {

constexpr StringRef PathName("PATH");

}  // namespace

DosDirectory WorkDirFor(StringRef sourceDir) {
    // Without its backslash a drive's root would only select the drive.
    if (IsDriveRoot(sourceDir)) return DosDirectory(sourceDir);
    return DosDirectory(sourceDir.Left(sourceDir.IsEmpty() ? 0 : u16(sourceDir.Length - 1)));
}

void ApplyConfigPath(PathEnvironment& env, PathMemory memory, StringRef configPath) {
    RestoreSavedPath(env, memory);
    if (configPath.IsEmpty()) return;
    if (!memory.Taken) {
        env.Describe();
        // Taken and Saved are references, so these writes outlast the by-value memory.
        memory.Saved = env.Lookup(PathName);
        memory.Taken = true;
    }
    String255 extended(memory.Saved);
    extended.Append(configPath);
    env.Assign(PathName, extended);
}

void RestoreSavedPath(PathEnvironment& env, PathMemory memory) {
    if (memory.Taken) env.Assign(PathName, memory.Saved);
}
