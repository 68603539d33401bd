// Host stand-in for the machine side of the runtime: the exit chain itself
// (runtime/exit_chain.cpp) runs as in the programs, and its end throws.

#include "runtime/runtime.h"
#include "tests/host/host_machine.h"

namespace Runtime {

u16 PspSegment = 0;
volatile u8 BreakPending = 0;

void EndProgram(u8 exitCode) { throw HostMachine::Halted{exitCode}; }

void SwapVectors() {}

}  // namespace Runtime
