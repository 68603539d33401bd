#pragma once

#include "config/tools.h"
#include "runtime/fixed_string.h"
#include "shell/compiler_output/message_counts.h"
#include "shell/compiler_output/message_list.h"

// F9 makes: Compile, then Link; Ctrl+F9 makes and then runs the built
// program. A step whose tool is not configured is skipped.
constexpr u8 MakeStepsMax = 3;
struct MakePlan {
    u8 Count = 0;
    u8 Tool[MakeStepsMax] = {};  // indexes in Tools, in order
};
enum class MakeGoal : u8 { Build, BuildAndRun };
MakePlan PlanMake(ToolSet available, MakeGoal goal);


// How one step of a make ended, for the make's summary.
struct StepReport {
    u8 Tool = 0;  // index in Tools
    bool Failed = false;
    bool Captured = false;
    MessageCounts Counts;  // a captured step's messages
    u8 ExitCode = 0;       // an uncaptured step's; 0 with Failed is a break
};
// "Make: Compile HELLO.PAS done (1 warning), Link failed (exit code 2)." The
// step that takes the source file names it (left out should the text pass
// MakeSummaryMax); a captured step's counts follow its ending when it has
// any messages.
constexpr u16 MakeSummaryMax = 73;
String255 MakeSummary(const StepReport* steps, u8 count, StringRef sourceFile);
