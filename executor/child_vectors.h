#pragma once

#include "runtime/types.h"

// Interrupt vectors a child may leave pointing into memory that nothing owns
// once it has ended: its own, freed by DOS, or the region the swap-in has
// just written over it. DUV calls these at once after a child, so such a
// vector is put back as it was before the child.
inline constexpr u8 WatchedVectors[] = {0x10, 0x16, 0x1C, 0x08, 0x09, 0x21, 0x2F, 0x33};
inline constexpr u16 WatchedCount = sizeof WatchedVectors;

// The block of Paragraphs after the memory control block at Segment; Owner 0
// when it is free.
struct MemoryBlock {
    u16 Segment;
    u16 Owner;
    u16 Paragraphs;
};

// The chain of memory control blocks as far as it was read.
struct MemoryMap {
    static constexpr u16 Capacity = 64;
    MemoryBlock Blocks[Capacity];
    u16 Count = 0;
};

// Paragraphs [First, End): the region the swap-in brought back, which the
// program owns again.
struct ParagraphRange {
    u32 First;
    u32 End;
};

// Whether a vector's handler lies where no resident program lives: in the
// region, or in a free block. An address outside the chain (ROM, the BIOS,
// memory the chain does not reach) is taken as owned.
[[nodiscard]] bool IsLeftBehind(FarAddress handler, const MemoryMap& map, ParagraphRange region);
