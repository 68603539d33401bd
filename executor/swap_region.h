#pragma once

#include "runtime/types.h"

// The region that is swapped out and the moves that carry it to EMS or XMS.

// (High's linear address) - (Low's linear address).
i32 LinearDistance(FarAddress high, FarAddress low);
// The segment whose offset 0 is the boundary, which starts a paragraph (tools/dos.ld).
constexpr u16 RegionSegment(FarAddress boundary) { return u16(boundary.Linear() / ParagraphBytes); }

constexpr u16 EmsPageBytes = 16384;
// EMS pages that hold swapSize bytes; the low 16 bits of the count.
u16 EmsPageCount(i32 swapSize);

constexpr u16 XmsKbBytes = 1024;
// The KB of an XMS block that holds swapSize bytes.
u16 XmsKilobytes(i32 swapSize);

// EMS 4.0's move-region descriptor (function 57h). Each end is a type (0
// conventional memory at Segment:Offset, 1 expanded memory: Handle's logical
// page Segment, at Offset within it).
struct EmsMoveRegion {
    u32 Length;
    u8 FromType;
    u16 FromHandle;
    u16 FromOffset;
    u16 FromSegment;
    u8 ToType;
    u16 ToHandle;
    u16 ToOffset;
    u16 ToSegment;
} __attribute__((packed));
static_assert(sizeof(EmsMoveRegion) == 18);

// XMS's move structure (function 0Bh). Handle 0 is conventional memory, its
// offset a far address (offset in the low word).
struct XmsMoveBlock {
    u32 Length;
    u16 FromHandle;
    u32 FromOffset;
    u16 ToHandle;
    u32 ToOffset;
} __attribute__((packed));
static_assert(sizeof(XmsMoveBlock) == 16);

// The core turns a move round for the swap-in by exchanging its two ends,
// whose layout it shares through executor/swap_core_lines.def.
#define MOVE_LAYOUT(name, value) constexpr u16 name = value;
#include "executor/swap_core_lines.h"
static_assert(offsetof(EmsMoveRegion, FromType) == MoveFrom && offsetof(XmsMoveBlock, FromHandle) == MoveFrom);
static_assert(offsetof(EmsMoveRegion, ToType) == MoveFrom + EmsMoveEnd && sizeof(EmsMoveRegion) == MoveFrom + 2 * EmsMoveEnd);
static_assert(offsetof(XmsMoveBlock, ToHandle) == MoveFrom + XmsMoveEnd && sizeof(XmsMoveBlock) == MoveFrom + 2 * XmsMoveEnd);

union SwapMove {
    EmsMoveRegion Ems;
    XmsMoveBlock Xms;
};
static_assert(sizeof(SwapMove) == 18);

constexpr u8 EmsConventional = 0;
constexpr u8 EmsExpanded = 1;
// Moves of swapSize bytes from segment:0 to the start of the store's handle.
EmsMoveRegion EmsMoveOut(i32 swapSize, u16 segment, u16 handle);
XmsMoveBlock XmsMoveOut(i32 swapSize, u16 segment, u16 handle);
