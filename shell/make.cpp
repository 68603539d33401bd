/*
 * Runs the planned tools one after another and stops at the first that fails.
 */
#include "shell/make.h"

#include "config/project_state.h"
#include "shell/commands.h"
#include "shell/make_rules.h"
#include "shell/message_box.h"
#include "shell/message_list.h"
#include "shell/swap_hook.h"
#include "shell/tool_macros.h"

namespace {

void RunMake(bool andRun) {
    MakePlan plan = PlanMake(ToolsAvailable(), andRun);
    if (plan.Count == 0) {
        MessageBox(StringRef(" Nothing to make: name a compiler or a linker in Setup. "), false);
        return;
    }
    for (u8 i = 0; i < plan.Count; ++i) {
        const Tool& tool = Tools[plan.Tool[i]];
        bool last = i + 1 == plan.Count;
        ScreenHandOff::StartMakeStep(last, HasCaptureMacro(ProjectConfig.*tool.Params));
        ToolRun run = RunToolOnce(tool, ScreenHandOff::MakeStepHook);
        // A run that did not end stops the make without showing a list.
        if (!run.Result.Ended()) break;
        bool failed = run.Result.Failed() || (run.Captured && ListsAnError(LastMessages));
        // The messages of a step that succeeds, such as warnings from Compile, are shown only when
        // it is the last one.
        if (run.Captured && (failed || last)) ShowLastMessages();
        if (failed) break;
    }
    // Every break above lands here too, so a started make is closed.
    ScreenHandOff::EndMake();
}

}  // namespace

void Make() { RunMake(false); }

void MakeAndRun() { RunMake(true); }
