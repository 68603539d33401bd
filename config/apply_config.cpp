#include "config/apply_config.h"

#include "runtime/drive_path.h"

namespace {

constexpr StringRef PathName("PATH");

}  // namespace

FixedString<67> WorkDirFor(StringRef sourceDir) {
    // Without its backslash a drive's root would only select the drive.
    DrivePath drive = SplitDrivePath(sourceDir);
    if (drive.NamesDrive && drive.Rest.Length == 1 && drive.Rest[0] == PathBackslash)
        return FixedString<67>(sourceDir);
    return FixedString<67>(sourceDir.Left(sourceDir.IsEmpty() ? 0 : u16(sourceDir.Length - 1)));
}

void ApplyConfigPath(PathEnvironment& env, PathMemory memory, StringRef configPath) {
    RestoreSavedPath(env, memory);
    if (configPath.IsEmpty()) return;
    if (!memory.Taken) {
        env.Describe();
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
