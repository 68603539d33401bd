#include "config/apply_config.h"
#include "config/project_state.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"

namespace {

class OwnEnvironment final : public PathEnvironment {
public:
    void Describe() override { env_ = FindOwnEnv(); }
    String255 Lookup(StringRef name) override { return EnvLookup(env_, name); }
    // A change that does not fit moves the block: the next one looks again.
    bool Assign(StringRef name, StringRef value) override { return EnvAssign(FindOwnEnv(), name, value); }

private:
    ShellEnv env_;
};

OwnEnvironment ShellEnvironment;
// PATH as found before the shell first changed it, kept whole.
bool PathTaken = false;
String255 SavedPath;

}  // namespace

void ApplyConfig() {
    WorkDir = WorkDirFor(ProjectConfig.SourceDir);
    Dos::Ignore(EnterDirectory(WorkDir));
    ApplyConfigPath(ShellEnvironment, PathMemory{PathTaken, SavedPath}, ProjectConfig.Path);
    ConfigApplied = true;
}

void RestorePathAtShutdown() { RestoreSavedPath(ShellEnvironment, PathMemory{PathTaken, SavedPath}); }
