#pragma once

#include "runtime/types.h"

// First-fit heap over one contiguous range. Blocks are carved upwards from the
// origin; `Top` is the end of the highest block in use and `Limit` the end of
// the range. Released blocks below the top go to a free list ordered by
// address and merge with their neighbours; a block released at the top lowers
// it. A failed allocation returns null.
class Heap {
public:
    void Init(u8* origin, u8* limit);

    void* Allocate(u16 size);
    void Release(void* block);

    u8* Top() const { return top_; }
    u8* Limit() const { return limit_; }
    void SetLimit(u8* limit) { limit_ = limit; }

    // Largest request that Allocate would grant now.
    u16 LargestFree() const;
    u32 TotalFree() const;

private:
    struct FreeBlock {
        u16 Size;  // bytes, header included
        u16 Next;  // offset from origin; 0 ends the list
    };
    static constexpr u16 Granule = 4;
    static constexpr u16 HeaderSize = 4;  // size and a spare word: keeps blocks 4-aligned

    FreeBlock* At(u16 offset) const { return reinterpret_cast<FreeBlock*>(origin_ + offset); }
    u16 OffsetOf(const void* p) const { return u16(static_cast<const u8*>(p) - origin_); }

    u8* origin_ = nullptr;
    u8* top_ = nullptr;
    u8* limit_ = nullptr;
    u16 freeList_ = 0;
};

namespace Runtime {
// The program's heap, above the stack in the data segment.
extern Heap ProgramHeap;
}  // namespace Runtime
