#include "shell/run/make.h"

#include "config/project_state.h"
#include "shell/run/make_rules.h"
#include "shell/screen/message_box.h"
#include "shell/compiler_output/message_list.h"
#include "shell/run/swap_hook.h"
#include "shell/run/tool_macros.h"
#include "shell/run/tool_run.h"

namespace {

void RunMake(MakeGoal goal) {
    MakePlan plan = PlanMake(ToolsAvailable(), goal);
    if (plan.Count == 0) {
        MessageBox(StringRef(" Nothing to make: name a compiler or a linker in Setup. "), MessageKeys::AnyKey);
        return;
    }
    for (u8 i = 0; i < plan.Count; ++i) {
        const Tool& tool = Tools[plan.Tool[i]];
        bool last = i + 1 == plan.Count;
        ScreenHandOff::StartMakeStep(last, HasCaptureMacro(ProjectConfig.*tool.Params));
        ToolRun run = RunToolOnce(tool, ScreenHandOff::MakeStepHook);
        if (!run.Result.Ended()) break;
        bool failed = run.Result.Failed() || (run.Captured && ListsAnError(LastMessages));
        if (run.Captured && (failed || last)) ShowLastMessages();
        if (failed) break;
    }
    ScreenHandOff::EndMake();
}

}  // namespace

void Make() { RunMake(MakeGoal::Build); }

void MakeAndRun() { RunMake(MakeGoal::BuildAndRun); }
