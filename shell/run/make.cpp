/*
 * Runs the planned tools in order, stops at the first step that fails, and sees that the outcome
 * is told. The loop shares its reports with PromptNote, which the screen hook calls while a step's
 * key prompt is being written. That step is not in the reports yet, so runningTool must be set
 * before the step runs.
 */
#include "shell/run/make.h"

#include "config/project_state.h"
#include "shell/run/make_rules.h"
#include "shell/screen/message_box.h"
#include "shell/compiler_output/message_counts.h"
#include "shell/compiler_output/message_list.h"
#include "shell/run/swap_hook.h"
#include "shell/run/tool_macros.h"
#include "shell/run/tool_run.h"

namespace {

// The steps of the make in progress that have ended, and the one running.
StepReport reports[MakeStepsMax];
u8 reportCount = 0;
u8 runningTool = 0;

StepReport UncapturedReport(u8 tool, RunResult result) {
    StepReport report;
    report.Tool = tool;
    // A child that could not be started counts as failed too. Its exit code, like that of a break,
    // stays 0.
    report.Failed = !result.Ended() || result.Failed();
    report.ExitCode = result.How == Dos::Termination::Normal ? result.ExitCode : 0;
    return report;
}

// The running step's key prompt: the steps before it and how it ended itself.
String255 PromptNote(RunResult result) {
    StepReport steps[MakeStepsMax];
    for (u8 i = 0; i < reportCount; ++i) steps[i] = reports[i];
    // The running step goes after the ended ones; at most two precede it, so the index stays below
    // MakeStepsMax.
    steps[reportCount] = UncapturedReport(runningTool, result);
    return MakeSummary(steps, u8(reportCount + 1), SourceFile);
}

void ShowSummary() {
    String255 text(StringRef(" "));
    text.Append(MakeSummary(reports, reportCount, SourceFile));
    text.Append(' ');
    MessageBox(text, MessageKeys::AnyKey);
}

void RunMake(MakeGoal goal) {
    MakePlan plan = PlanMake(ToolsAvailable(), goal);
    if (plan.Count == 0) {
        MessageBox(StringRef(" Nothing to make: name a compiler or a linker in Setup. "), MessageKeys::AnyKey);
        return;
    }
    reportCount = 0;
    bool prompted = false;  // a key prompt showed the summary
    for (u8 i = 0; i < plan.Count; ++i) {
        const Tool& tool = Tools[plan.Tool[i]];
        bool last = i + 1 == plan.Count;
        runningTool = plan.Tool[i];
        // Set before the run, because MakeStepHook decides by these values whether to prompt and
        // whether to restore the screen.
        ScreenHandOff::StartMakeStep(last, HasCaptureMacro(ProjectConfig.*tool.Params), PromptNote);
        ToolRun run = RunToolOnce(tool, ScreenHandOff::MakeStepHook);
        StepReport report = UncapturedReport(runningTool, run.Result);
        if (run.Captured && run.Result.Ended()) {
            report.Captured = true;
            report.Counts = CountMessages(LastMessages);
            // A captured step fails on an error message even when its exit code is 0.
            report.Failed = report.Failed || report.Counts.Errors != 0;
        }
        reports[reportCount++] = report;
        // A step that could not be started had no key prompt, so it does not count as having shown
        // the summary.
        if (!report.Captured && run.Result.Ended() && (report.Failed || last)) prompted = true;
        if (report.Captured && report.Failed) ShowLastMessages();
        if (report.Failed) break;
    }
    // Brings the shell's screen back if a tool's is still up, before the summary box is drawn on
    // it.
    ScreenHandOff::EndMake();
    // A first step that stopped the make has said all there is to say.
    bool stoppedAtFirst = reportCount == 1 && reports[0].Failed;
    if (!prompted && !stoppedAtFirst) ShowSummary();
}

}  // namespace

void Make() { RunMake(MakeGoal::Build); }

void MakeAndRun() { RunMake(MakeGoal::BuildAndRun); }
