#pragma once

#include "executor/swap_rules.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The swap store: EMS pages when a manager grants them, else an XMS block when
// a driver grants one, else a swap file on a drive that is no diskette and has
// room. One store at a time, held only for the length of one run.

// Build-time options.
constexpr bool SwapToEms = true;
constexpr bool QuietEms = true;
constexpr bool SwapToXms = true;
constexpr bool QuietXms = true;
constexpr bool SwapOnFloppy = false;
constexpr bool HiddenSwapFile = true;

// The executor's state. The resident core reads the fields up to XmsInUse
// through a pointer before it shrinks the program; their offsets are written
// once, in executor/swap_core.def, which the core includes as well.
struct ExecutorState {
    i32 SwapSize;
    u16 EmsHandle;
    u16 EmsFrame;
    u16 SwapHandle;
    u16 XmsHandle;
    FarAddress XmsEntry;  // the XMS driver's far entry point
    u16 RegionSegment;    // the region starts at offset 0 of this segment
    SwapMove Move;        // the region out to EMS (4.0's move) or XMS
    u8 EmsInUse;
    u8 FileInUse;
    u8 XmsInUse;
    SwapPathText SwapPath;
};
#define STATE_FIELD(name, offset) \
    static_assert(offsetof(ExecutorState, name) == (offset), "ExecutorState::" #name " moved: see swap_core.def");
#define MOVE_LAYOUT(name, value)
#define CORE_RESULT(name, value)
#include "executor/swap_core.def"
#undef STATE_FIELD
#undef MOVE_LAYOUT
#undef CORE_RESULT

extern ExecutorState SwapState;

constexpr u16 EmsAllocationFailed = 0xFFFF;
// No XMS block has handle 0: in a move it stands for conventional memory.
constexpr u16 XmsAllocationFailed = 0;

// Prepares a store for the region from the swap boundary up to top.
bool PrepareSwapStore(FarAddress top, StringRef name);

// DriveClass follows function 32h's answer for the letter; IsDisketteDrive
// follows a drive that stands for another to the end.
DriveClassResult DriveClass(char letter);
bool IsDisketteDrive(char letter);
