#pragma once

#include "config/tools.h"
#include "runtime/fixed_string.h"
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

// Whether a message line tells an error: the first of the words "error",
// "fatal", "warning", "note" and "hint" in it (any case, outside the file's
// name) is one of the first two, or none of them is there.
bool IsErrorMessage(StringRef line);
// Whether a captured run's list holds an error message.
bool ListsAnError(const MessageList& list);
