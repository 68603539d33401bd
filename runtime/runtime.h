#pragma once

#include "runtime/types.h"

namespace Runtime {

// The exit chain: Halt calls the head, after clearing it, until it is empty.
// A procedure that installs itself keeps the head it displaced and puts it
// back when it runs, so every procedure runs once at any end of the program.
using ExitProcedure = void (*)();
extern ExitProcedure ExitProc;

extern u8 ExitCode;
extern u16 PspSegment;

// Ends the program through the exit chain.
[[noreturn]] void Halt(u8 exitCode);
// Writes "Runtime error N" and ends through the exit chain with that code.
[[noreturn]] void RunError(u8 code);
// What follows the exit chain: the programs give back the vectors they took
// and end; the host tests' stand-in throws.
[[noreturn]] void EndProgram(u8 exitCode);

constexpr u8 DivideErrorCode = 200;

// The start-up's steps before the program's constructors, in this order:
// keeps the memory block to the code and a full data segment (a program that
// DOS gave less keeps what it has) and sets up the heap in it; then, after
// them, takes over the vectors of divide error, Ctrl+Break, Ctrl+C and
// critical error.
void SizeMemoryBlock();
void TakeVectors();

// Exchanges the vectors that the runtime took over at start-up with those
// that were in place before; the same call swaps them back.
void SwapVectors();

// Set by the runtime's Ctrl+Break handler (runtime/vectors.asm, which
// reaches it by this unmangled name); cleared by whoever consumes it.
extern "C" volatile u8 BreakPending;

}  // namespace Runtime

// The program's own entry, called after the runtime is up.
int ProgramMain();
