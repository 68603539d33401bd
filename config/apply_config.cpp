#include "config/apply_config.h"

#include "toolkit/case_map.h"

namespace {

constexpr char DriveColon = ':';
constexpr StringRef PathName("PATH");

}  // namespace

FixedString<67> WorkDirFor(StringRef sourceDir) {
    return FixedString<67>(sourceDir.Left(sourceDir.IsEmpty() ? 0 : u16(sourceDir.Length - 1)));
}

DirectoryChange PlanDirectoryChange(StringRef dir) {
    DirectoryChange change;
    if (dir.IsEmpty()) return change;
    if (dir.Length >= 2 && dir[1] == DriveColon) {
        char letter = UpperChar(dir[0]);
        if (letter < 'A' || letter > 'Z') return change;
        change.SelectsDrive = true;
        change.Drive = u8(letter - 'A');
        change.ChangesDirectory = dir.Length > 2;
        return change;
    }
    change.ChangesDirectory = true;
    return change;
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
