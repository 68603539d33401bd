/*
 * Turns a command line into the program and tail that DOS is given. SplitCommand chooses between
 * the command's own first word and the interpreter, and BuildExecStrings puts the two parts into
 * fixed buffers. BuildExecStrings cuts a long program name silently, so ProgramPathFits has to be
 * asked first.
 */
#include "executor/child_command.h"

#include "runtime/case_map.h"

namespace {

constexpr u16 ProgramPathMax = sizeof(ExecStrings::ProgramPath) - 1;

}  // namespace

bool IsBatchFile(StringRef program) {
    constexpr char BatchExtension[] = ".BAT";
    constexpr u16 ExtensionLength = sizeof BatchExtension - 1;
    // Keeps the subtraction below from wrapping for a name shorter than ".BAT".
    if (program.Length < ExtensionLength) return false;
    StringRef tail = program.From(u16(program.Length - ExtensionLength));
    for (u16 i = 0; i < ExtensionLength; ++i)
        if (UpperChar(tail[i]) != BatchExtension[i]) return false;
    return true;
}

bool RunsThroughInterpreter(StringRef command, RunVia via) {
    return via == RunVia::Interpreter || command.IsEmpty() || IsBatchFile(command.Left(command.Find(' ')));
}

void SplitCommand(StringRef command, RunVia via, StringRef comspec, ChildCommand& child) {
    child.Program.Clear();
    child.Params.Clear();
    if (RunsThroughInterpreter(command, via)) {
        child.Program = comspec;
        if (!command.IsEmpty()) {
            child.Params = StringRef("/C ");
            child.Params.Append(command);
        }
        return;
    }
    u16 space = command.Find(' ');
    child.Program = command.Left(space);
    // The tail keeps its leading space: "PROG A" gives "PROG" and " A".
    child.Params = command.From(space);
}

void BuildExecStrings(StringRef program, StringRef params, ExecStrings& strings) {
    // At most 63 characters are copied over the zeroed buffer, so the last byte stays the NUL.
    u16 n = program.Length < ProgramPathMax ? program.Length : ProgramPathMax;
    // String moves, not a loop a byte at a time.
    __builtin_memset(strings.ProgramPath, 0, sizeof strings.ProgramPath);
    if (n != 0) __builtin_memcpy(strings.ProgramPath, program.Data, n);

    strings.Tail = MakeCommandTail(params);
}

bool ProgramPathFits(StringRef program) { return program.Length <= ProgramPathMax; }
