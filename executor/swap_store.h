#pragma once

#include "executor/swap_rules.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The swap store: EMS pages when a manager grants them, else a swap file on a
// drive that is no diskette and has room. One store at a time, held only for
// the length of one run.

// Build-time options.
constexpr bool SwapToEms = true;
constexpr bool QuietEms = true;
constexpr bool SwapOnFloppy = false;
constexpr bool HiddenSwapFile = true;

// The executor's state. The resident core reads the first six fields through
// a pointer before it shrinks the program, so their offsets are fixed in
// executor/swap_core.asm as well.
struct ExecutorState {
    i32 SwapSize;
    u16 EmsHandle;
    u16 EmsFrame;
    u16 SwapHandle;
    u8 EmsInUse;
    u8 FileInUse;
    // The name followed by a NUL, so that Text is the name DOS takes.
    FixedString<80> SwapPath;
};
static_assert(offsetof(ExecutorState, SwapSize) == 0);
static_assert(offsetof(ExecutorState, EmsHandle) == 4);
static_assert(offsetof(ExecutorState, EmsFrame) == 6);
static_assert(offsetof(ExecutorState, SwapHandle) == 8);
static_assert(offsetof(ExecutorState, EmsInUse) == 10);
static_assert(offsetof(ExecutorState, FileInUse) == 11);

extern ExecutorState SwapState;

constexpr u16 EmsAllocationFailed = 0xFFFF;
constexpr u8 SwapFileNameMax = 79;

// Prepares a store for the region from the swap boundary up to top.
bool PrepareSwapStore(FarAddress top, StringRef name);

// DriveClass follows function 32h's answer for the letter; IsDisketteDrive
// follows a drive that stands for another to the end.
DriveClassResult DriveClass(char letter);
bool IsDisketteDrive(char letter);
