#pragma once

#include "executor/executor.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The notice for a child that could not be started, for a RunWithSwap result
// other than Ended: " Cannot run NAME: REASON. Press Any Key. ", cut to what the
// message box shows whole by leaving out the start of a long name. An empty
// interpreter name means COMSPEC is not set.
String255 RunFailureText(StringRef program, bool interpreter, RunResult result);

// How a child that ran ended, when that is worth telling: "CC.EXE ended with
// exit code 3.", "CC.EXE was ended by Ctrl+C." or "... by a critical error.",
// with the program's own name (the last part of its path). Empty for a run
// that ended with 0, or did not run.
using EndingText = FixedString<60>;
EndingText RunEndingText(StringRef program, RunResult result);
// The same for the run of a command line, whose program is found (a parse of
// the line) only when there is something to tell.
EndingText CommandEndingText(StringRef command, RunVia via, RunResult result);
