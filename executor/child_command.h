#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// What DOS is asked to load for a command, and the strings it is handed.

struct ChildCommand {
    FixedString<127> Program;
    FixedString<127> Params;
};

// True for a program file with the extension BAT, in either case.
bool IsBatchFile(StringRef program);

// How a command is run: its first word as the program, or through the
// command interpreter.
enum class RunVia : u8 { Program, Interpreter };

// An empty command or one run via the interpreter: the interpreter comspec,
// with "/C command" for a command. Otherwise the command's first word is the
// program, exactly as written, and the rest from the first space on is the
// tail; a batch file cannot be loaded as a program and goes through the
// interpreter as well.
void SplitCommand(StringRef command, RunVia via, StringRef comspec, ChildCommand& child);
// True when SplitCommand hands the command to the interpreter.
bool RunsThroughInterpreter(StringRef command, RunVia via);

// The two strings the core hands DOS, cut to what DOS takes.
struct ExecStrings {
    char ProgramPath[64];   // up to 63 characters and a NUL
    CommandTail Tail;
};
static_assert(sizeof(ExecStrings) == 192);

void BuildExecStrings(StringRef program, StringRef params, ExecStrings& strings);
// Whether DOS takes the program name whole (CommandTailFits tells the same of the tail).
bool ProgramPathFits(StringRef program);
