/*
 * Builds the one-line notice for a program that could not be started. A result is looked up among
 * the executor's own codes first and otherwise worded as a DOS error. The program name is then
 * shortened as needed, so that the reason and the key prompt stay whole in the message box.
 */
#include "shell/run_failure.h"

#include "executor/executor.h"
#include "runtime/dos_error_text.h"
#include "shell/message_box.h"

namespace {

struct Reason {
    i16 Result;
    const char* Text;
};
// The executor's own results; any other is a DOS error.
constexpr Reason Reasons[] = {
    {NoSwapStore, "no room to swap DUV out"},
    {NoCaptureFile, "no room for a capture file"},
    {ProgramPathTooLong, "program name too long"},
    {CommandLineTooLong, "command line too long"},
    {SwapFailed, "swapping out failed"},
};

constexpr StringRef Opening(" Cannot run ");
constexpr StringRef Closing(". Press Any Key. ");
constexpr StringRef NoComspec(" Cannot run the command interpreter: COMSPEC is not set. Press Any Key. ");
constexpr StringRef NoName(" Cannot run: no program named. Press Any Key. ");
constexpr StringRef Elided("...");
static_assert(NoComspec.Length <= MessageTextMax);

FixedString<40> ReasonText(i16 result) {
    for (const Reason& reason : Reasons)
        if (reason.Result == result) return FixedString<40>(StringRef::FromZeroTerminated(reason.Text));
    return FixedString<40>(DosErrorText(Dos::Error(result)));
}

}  // namespace

String255 RunFailureText(StringRef program, bool interpreter, i16 result) {
    if (program.IsEmpty()) return String255(interpreter ? NoComspec : NoName);
    FixedString<40> reason = ReasonText(result);
    // The 2 is for ": ". With "swapping out failed" this is 12 + 2 + 19 + 17 = 50, which leaves 25
    // of 75 for the name. A reason of the full 40 characters still leaves 4, so taking off the
    // three dots below cannot go under zero.
    u16 fixed = u16(Opening.Length + 2 + reason.Length + Closing.Length);
    u16 room = u16(MessageTextMax - fixed);
    String255 text(Opening);
    if (program.Length <= room) {
        text.Append(program);
    } else {
        text.Append(Elided);
        // The end of the name is kept, since a path has its file name there: with room for 25, a
        // longer path shows "..." and its last 22 characters.
        text.Append(program.From(u16(program.Length - (room - Elided.Length))));
    }
    text.Append(StringRef(": "));
    text.Append(reason);
    text.Append(Closing);
    return text;
}
