/*
 * Checks how a make is planned, judged and reported. PlanMake picks the steps from the available
 * tools and the goal, CountMessages finds the errors in captured compiler output, and MakeSummary
 * puts the outcome of the steps into one sentence. Small helpers turn plans and summaries into
 * standard strings, so the expected values can be written as plain text.
 */
#include "shell/run/make_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/heap.h"

namespace {

std::vector<std::string> Steps(ToolSet available, MakeGoal goal) {
    MakePlan plan = PlanMake(available, goal);
    std::vector<std::string> names;
    // Only the first Count entries of the plan are valid; each is an index into Tools.
    for (u8 i = 0; i < plan.Count; ++i) names.push_back(Tools[plan.Tool[i]].ItemText);
    return names;
}

TEST(PlanMake, CompilesThenLinksSkippingWhatIsNotConfiguredAndRunsLast) {
    using V = std::vector<std::string>;
    // The bit numbers are the tools' indexes in Tools. Run is left out of a plain build even when
    // it is available, so a set holding Run alone gives an empty plan.
    constexpr ToolSet Compile = ToolBit(1), Link = ToolBit(2), Run = ToolBit(3);
    constexpr MakeGoal Build = MakeGoal::Build, AndRun = MakeGoal::BuildAndRun;
    EXPECT_EQ(Steps(AllTools, Build), (V{"Compile", "Link"}));
    EXPECT_EQ(Steps(AllTools, AndRun), (V{"Compile", "Link", "Run"}));
    EXPECT_EQ(Steps(Link | Run, Build), (V{"Link"}));
    EXPECT_EQ(Steps(Compile | Run, AndRun), (V{"Compile", "Run"}));
    EXPECT_EQ(Steps(Run, Build), V{});
    EXPECT_EQ(Steps(Run, AndRun), (V{"Run"}));
}

// A captured step fails the make by its errors: only message lines count.
TEST(CapturedStepErrors, OnlyMessageLinesCount) {
    // ProgramHeap keeps pointing into this buffer after the test, so it must be static and not on
    // the stack.
    alignas(4) static u8 heap[16 * 1024];
    Runtime::ProgramHeap.Init(heap, heap + sizeof heap);
    MessageList list;
    // "error count: 0" contains the word error but no file and line, so it must not count.
    std::string warnings = "Compiling HELLO.C\r\nerror count: 0\r\nHELLO.C:3:1: warning: unused\r\n";
    ASSERT_TRUE(list.Begin(StringRef("Compile")));
    list.Take(StringRef(warnings.data(), u16(warnings.size())));
    list.Finish(CaptureEnd::Whole);
    EXPECT_EQ(CountMessages(list).Errors, 0);
    // The same output plus one real error line, so that line alone raises the count from 0 to 1.
    std::string error = warnings + "HELLO.C:4:1: error: expected ';'\r\n";
    ASSERT_TRUE(list.Begin(StringRef("Compile")));
    list.Take(StringRef(error.data(), u16(error.size())));
    list.Finish(CaptureEnd::Whole);
    EXPECT_EQ(CountMessages(list).Errors, 1);
    list.Release();
}

}  // namespace

namespace {

constexpr u8 CompileTool = 1, LinkTool = 2, RunTool = 3;

std::string Summary(std::vector<StepReport> steps, const char* source = "HELLO.C") {
    String255 text = MakeSummary(steps.data(), u8(steps.size()), StringRef::FromZeroTerminated(source));
    return std::string(text.Text, text.Length);
}

TEST(MakeSummary, EachStepAndHowItEndedTheCompileNamingTheSource) {
    // The second value marks a failed step, MessageCounts holds errors and then warnings, and the
    // last value is the exit code. The code is printed only for a failed step and only when it is
    // not 0.
    StepReport compile{CompileTool, false, true, MessageCounts{0, 1}, 0};
    StepReport link{LinkTool, false, false, {}, 0};
    EXPECT_EQ(Summary({compile, link}), "Make: Compile HELLO.C done (1 warning), Link done.");
    StepReport quiet{CompileTool, false, true, {}, 0};
    EXPECT_EQ(Summary({quiet}), "Make: Compile HELLO.C done.") << "no counts without messages";
    StepReport failedLink{LinkTool, true, false, {}, 2};
    EXPECT_EQ(Summary({compile, failedLink}), "Make: Compile HELLO.C done (1 warning), Link failed (exit code 2).");
    StepReport broken{CompileTool, true, false, {}, 0};
    EXPECT_EQ(Summary({broken}), "Make: Compile HELLO.C failed.") << "a break has no exit code";
    StepReport errors{CompileTool, true, true, MessageCounts{2, 1}, 0};
    EXPECT_EQ(Summary({errors}), "Make: Compile HELLO.C failed (2 errors, 1 warning).");
    StepReport run{RunTool, false, false, {}, 0};
    EXPECT_EQ(Summary({link, run}), "Make: Link done, Run done.");
}

TEST(MakeSummary, TooLongForTheBoxLeavesOutTheSourceName) {
    // With the source name this sentence would take 76 characters, without it 63. The quiet
    // compile below needs 61 with the name and keeps it, so the length of the whole text decides,
    // not that of the name.
    StepReport compile{CompileTool, false, true, MessageCounts{0, 400}, 0};
    StepReport link{LinkTool, true, false, {}, 255};
    std::string full = Summary({compile, link}, "ABCDEFGH.PAS");
    EXPECT_EQ(full, "Make: Compile done (400 warnings), Link failed (exit code 255).");
    StepReport quiet{CompileTool, false, false, {}, 0};
    std::string fits = Summary({quiet, link}, "ABCDEFGH.PAS");
    EXPECT_EQ(fits, "Make: Compile ABCDEFGH.PAS done, Link failed (exit code 255).");
    EXPECT_LE(full.size(), MakeSummaryMax);
}

}  // namespace
