/*
 * Measures the swapped region and describes its move out to EMS or XMS; fields not set stay zero.
 */
#include "executor/swap_region.h"

i32 LinearDistance(FarAddress high, FarAddress low) { return i32(high.Linear() - low.Linear()); }

// Rounds up: 16,384 bytes take one page, 16,385 take two.
u16 EmsPageCount(i32 swapSize) { return u16((swapSize + (EmsPageBytes - 1)) / EmsPageBytes); }

u16 XmsKilobytes(i32 swapSize) { return u16((swapSize + (XmsKbBytes - 1)) / XmsKbBytes); }

EmsMoveRegion EmsMoveOut(i32 swapSize, u16 segment, u16 handle) {
    EmsMoveRegion move{};
    move.Length = u32(swapSize);
    move.FromType = EmsConventional;
    move.FromSegment = segment;
    move.ToType = EmsExpanded;
    move.ToHandle = handle;
    return move;
}

XmsMoveBlock XmsMoveOut(i32 swapSize, u16 segment, u16 handle) {
    XmsMoveBlock move{};
    move.Length = u32(swapSize);
    // The segment goes in the high word: 1234h gives 12340000h, offset 0.
    move.FromOffset = u32(segment) << 16;
    move.ToHandle = handle;
    return move;
}
