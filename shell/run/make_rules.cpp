/*
 * Decides which tools a make runs and words the summary of how they ended. The places of Compile,
 * Link and Run in Tools are found at compile time. No state is kept here: the caller holds the
 * plan and the step reports.
 */
#include "shell/run/make_rules.h"

#include "runtime/decimal.h"
#include "shell/compiler_output/message_counts.h"

namespace {

// A tool is known by the record field of its Params, which no other tool has.
constexpr u8 ToolIndex(ConfigField ConfigRecord::*params) {
    u8 i = 0;
    while (i < ToolCount && Tools[i].Params != params) ++i;
    return i;
}

constexpr u8 CompileStep = ToolIndex(&ConfigRecord::CompilerParams);
constexpr u8 LinkStep = ToolIndex(&ConfigRecord::LinkerParams);
constexpr u8 RunStep = ToolIndex(&ConfigRecord::RunParams);
// A search without a match gives ToolCount, one past the end of Tools, so a missing tool stops the
// build here.
static_assert(CompileStep < ToolCount && LinkStep < ToolCount && RunStep < ToolCount);

}  // namespace

MakePlan PlanMake(ToolSet available, MakeGoal goal) {
    MakePlan plan;
    constexpr u8 BuildSteps[] = {CompileStep, LinkStep};
    for (u8 step : BuildSteps)
        if (available & ToolBit(step)) plan.Tool[plan.Count++] = step;
    // Run is added without asking whether it is available, so only a plain build can give an empty
    // plan.
    if (goal == MakeGoal::BuildAndRun) plan.Tool[plan.Count++] = RunStep;
    return plan;
}


namespace {

String255 Summary(const StepReport* steps, u8 count, StringRef sourceFile, bool nameTheFile) {
    String255 text(StringRef("Make: "));
    for (u8 i = 0; i < count; ++i) {
        const StepReport& step = steps[i];
        const Tool& tool = Tools[step.Tool];
        if (i != 0) text.Append(StringRef(", "));
        text.Append(StringRef::FromZeroTerminated(tool.ItemText));
        if (nameTheFile && tool.Argument == ToolArgument::SourceFile) {
            text.Append(' ');
            text.Append(sourceFile);
        }
        text.Append(step.Failed ? StringRef(" failed") : StringRef(" done"));
        // The bracket holds either message counts or an exit code. A captured step that failed
        // without messages says just " failed", and so does an uncaptured one ended by a break,
        // whose code is 0.
        if (step.Captured && step.Counts.Errors + step.Counts.Warnings != 0) {
            text.Append(StringRef(" ("));
            text.Append(CountsInWords(step.Counts));
            text.Append(')');
        } else if (!step.Captured && step.ExitCode != 0) {
            text.Append(StringRef(" (exit code "));
            text.Append(Decimal(u32(step.ExitCode)));
            text.Append(')');
        }
    }
    text.Append('.');
    return text;
}

}  // namespace

String255 MakeSummary(const StepReport* steps, u8 count, StringRef sourceFile) {
    String255 text = Summary(steps, count, sourceFile, true);
    // The second text is returned whatever its length; only the file name is given up to shorten
    // it.
    return text.Length <= MakeSummaryMax ? text : Summary(steps, count, sourceFile, false);
}
