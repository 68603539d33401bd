/*
 * Ends the program through exit procedures: each is unhooked before it runs, so it can hook the
 * next, and one that halts is not rerun unless hooked again.
 */
#include "runtime/console.h"
#include "runtime/runtime.h"

namespace Runtime {

ExitProcedure ExitProc = nullptr;
u8 ExitCode = 0;

void Halt(u8 exitCode) {
    ExitCode = exitCode;
    while (ExitProc != nullptr) {
        ExitProcedure next = ExitProc;
        ExitProc = nullptr;
        next();
    }
    EndProgram(ExitCode);
}

void RunError(u8 code) {
    Console::WriteLine();
    Console::Write(StringRef("Runtime error "));
    Console::WriteDecimal(code);
    Console::WriteLine();
    Halt(code);
}

}  // namespace Runtime
