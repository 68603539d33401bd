// Host stand-in for the parts of the runtime that end the program.

#include "runtime/runtime.h"
#include "tests/host/host_machine.h"

namespace Runtime {

ExitProcedure ExitProc = nullptr;
u8 ExitCode = 0;
u16 PspSegment = 0;
volatile u8 BreakPending = 0;

void Halt(u8 exitCode) {
    ExitCode = exitCode;
    while (ExitProc != nullptr) {
        ExitProcedure next = ExitProc;
        ExitProc = nullptr;
        next();
    }
    throw HostMachine::Halted{exitCode};
}

void RunError(u8 code) { Halt(code); }

void SwapVectors() {}

}  // namespace Runtime
