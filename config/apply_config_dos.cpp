#include "config/apply_config.h"
#include "runtime/drive_path.h"
#include "shell/main_menu.h"
#include "shell/shell_state.h"
#include "toolkit/environment.h"

namespace {

class OwnEnvironment final : public PathEnvironment {
public:
    void Describe() override { env_ = DescribeOwnEnv(); }
    String255 Lookup(StringRef name) override { return EnvLookup(env_, name); }
    bool Assign(StringRef name, StringRef value) override { return EnvAssign(env_, name, value); }

private:
    ShellEnv env_;
};

OwnEnvironment ShellEnvironment;
bool PathTaken = false;

struct ToolItem {
    ConfigField ConfigRecord::*Program;
    u32 Key;
};
constexpr ToolItem ToolItems[] = {
    {&ConfigRecord::Editor, MenuKey::Edit},
    {&ConfigRecord::Compiler, MenuKey::Compile},
    {&ConfigRecord::Linker, MenuKey::Link},
    {&ConfigRecord::Debugger, MenuKey::Debug},
};

}  // namespace

void ApplyConfig() {
    for (const ToolItem& item : ToolItems) {
        if ((ProjectConfig.*item.Program).IsEmpty())
            DisableItem(item.Key);
        else
            EnableItem(item.Key);
    }
    WorkDir = WorkDirFor(ProjectConfig.SourceDir);
    EnterDirectory(WorkDir);
    ApplyConfigPath(ShellEnvironment, PathMemory{PathTaken, SavedPath}, ProjectConfig.Path);
}

void RestorePathAtShutdown() { RestoreSavedPath(ShellEnvironment, PathMemory{PathTaken, SavedPath}); }
