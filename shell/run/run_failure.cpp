/*
 * Words two kinds of trouble: a child that did not start, and one that ran but ended badly. The
 * first text is fitted to the message box by shortening the program's name, never the reason. The
 * second is empty when there is nothing to tell, which callers test for.
 */
#include "shell/run/run_failure.h"

#include "executor/executor.h"
#include "runtime/decimal.h"
#include "runtime/dos_error_text.h"
#include "runtime/dos_path.h"
#include "shell/screen/message_box.h"

namespace {

struct Reason {
    RunOutcome Outcome;
    const char* Text;
};
// The executor's own outcomes; a refused load is told by its DOS error.
constexpr Reason Reasons[] = {
    {RunOutcome::NoSwapStore, "no room to swap DUV out"},
    {RunOutcome::NoCaptureFile, "no room for a capture file"},
    {RunOutcome::ProgramPathTooLong, "program name too long"},
    {RunOutcome::CommandLineTooLong, "command line too long"},
    {RunOutcome::SwapOutFailed, "swapping out failed"},
};

constexpr StringRef Opening(" Cannot run ");
constexpr StringRef Closing(". Press Any Key. ");
constexpr StringRef NoComspec(" Cannot run the command interpreter: COMSPEC is not set. Press Any Key. ");
constexpr StringRef NoName(" Cannot run: no program named. Press Any Key. ");
constexpr StringRef Elided("...");
// This text is returned uncut, so its length is checked here; NoName is shorter and fits with it.
static_assert(NoComspec.Length <= MessageTextMax);

FixedString<40> ReasonText(RunResult result) {
    for (const Reason& reason : Reasons)
        if (reason.Outcome == result.Outcome) return FixedString<40>(StringRef::FromZeroTerminated(reason.Text));
    // An outcome that is not in the table is explained by the DOS error in the result.
    return FixedString<40>(DosErrorText(result.Error));
}

}  // namespace

String255 RunFailureText(StringRef program, bool interpreter, RunResult result) {
    if (program.IsEmpty()) return String255(interpreter ? NoComspec : NoName);
    FixedString<40> reason = ReasonText(result);
    // The 2 is for the ": " between name and reason. With "swapping out failed" the fixed part is
    // 12 + 2 + 19 + 17 = 50 characters, and the name gets the rest.
    u16 fixed = u16(Opening.Length + 2 + reason.Length + Closing.Length);
    u16 room = u16(MessageTextMax - fixed);
    String255 text(Opening);
    if (program.Length <= room) {
        text.Append(program);
    } else {
        text.Append(Elided);
        // Keeps the end of the name, where the file's own name stands. With room for 23, a name of
        // 30 loses its first 10 characters, and the dots plus the last 20 fill the room exactly.
        text.Append(program.From(u16(program.Length - (room - Elided.Length))));
    }
    text.Append(StringRef(": "));
    text.Append(reason);
    text.Append(Closing);
    return text;
}

EndingText RunEndingText(StringRef program, RunResult result) {
    EndingText text;
    if (!result.Failed()) return text;
    // Without the directories the sentence fits EndingText: a DOS name of 12 characters and the
    // longest ending, 31, make 43 of 60.
    text.Append(LastPart(program));
    if (result.How == Dos::Termination::ControlC) {
        text.Append(StringRef(" was ended by Ctrl+C."));
    } else if (result.How == Dos::Termination::CriticalError) {
        text.Append(StringRef(" was ended by a critical error."));
    } else {
        text.Append(StringRef(" ended with exit code "));
        text.Append(Decimal(u32(result.ExitCode)));
        text.Append('.');
    }
    return text;
}

EndingText CommandEndingText(StringRef command, RunVia via, RunResult result) {
    if (!result.Failed()) return EndingText{};
    return RunEndingText(ChildProgram(command, via).Name, result);
}
