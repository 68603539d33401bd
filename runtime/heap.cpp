/*
 * Serves blocks of varying size from one range, each behind a 4-byte header whose size word counts
 * the header too. Allocate searches the free list first and raises the top only when nothing there
 * fits; Release puts the block back in address order, joins it to free neighbours and lowers the
 * top when it can. Init must run before either.
 */
#include "runtime/heap.h"

namespace Runtime {
Heap ProgramHeap;
}  // namespace Runtime

// The first granule of the range is never handed out, so offset 0 can end the
// free list and no block's address equals the origin.
void Heap::Init(u8* origin, u8* limit) {
    origin_ = origin;
    limit_ = limit;
    top_ = origin + Granule;
    freeList_ = 0;
}

void* Heap::Allocate(u16 size) {
    if (size == 0) return nullptr;
    // Summed in 32 bits so that a size near 64 KB cannot wrap before the test below. A request of
    // 6 gives 6 + 4 + 3 = 13, rounded down to 12.
    u32 need = (u32(size) + HeaderSize + Granule - 1) & ~u32(Granule - 1);
    if (need > 0xFFFF) return nullptr;

    u16 previous = 0;
    for (u16 offset = freeList_; offset != 0; offset = At(offset)->Next) {
        FreeBlock* block = At(offset);
        if (block->Size >= need) {
            u16 rest = u16(block->Size - need);
            u16 next = block->Next;
            // A rest too small for a header and one granule stays with the block: a need of 8 met
            // by a free block of 12 takes all 12, and the recorded size says so, so that Release
            // gives back the full 12.
            if (rest >= HeaderSize + Granule) {
                u16 restOffset = u16(offset + need);
                At(restOffset)->Size = rest;
                At(restOffset)->Next = next;
                next = restOffset;
            } else {
                need = block->Size;
            }
            if (previous == 0)
                freeList_ = next;
            else
                At(previous)->Next = next;
            block->Size = u16(need);
            return reinterpret_cast<u8*>(block) + HeaderSize;
        }
        previous = offset;
    }

    if (u32(limit_ - top_) < need) return nullptr;
    FreeBlock* block = reinterpret_cast<FreeBlock*>(top_);
    block->Size = u16(need);
    top_ += need;
    return reinterpret_cast<u8*>(block) + HeaderSize;
}

void Heap::Release(void* p) {
    if (p == nullptr) return;
    u16 offset = u16(OffsetOf(p) - HeaderSize);
    FreeBlock* block = At(offset);

    u16 previous = 0;
    u16 next = freeList_;
    while (next != 0 && next < offset) {
        previous = next;
        next = At(next)->Next;
    }
    // The following neighbour is joined first, so that the block's size and link are final when
    // the preceding one takes them over.
    if (next != 0 && offset + block->Size == next) {
        block->Size = u16(block->Size + At(next)->Size);
        next = At(next)->Next;
    }
    block->Next = next;
    if (previous != 0 && previous + At(previous)->Size == offset) {
        At(previous)->Size = u16(At(previous)->Size + block->Size);
        At(previous)->Next = next;
        offset = previous;
        block = At(previous);
    } else if (previous == 0) {
        freeList_ = offset;
    } else {
        At(previous)->Next = offset;
    }

    // A free block that reaches the top gives its space back to the top; it is
    // then the last entry of the list.
    if (origin_ + offset + block->Size == top_) {
        // Links run one way, so the entry before this one is found by walking from the head.
        top_ = origin_ + offset;
        u16 before = 0;
        for (u16 o = freeList_; o != offset; o = At(o)->Next) before = o;
        if (before == 0)
            freeList_ = 0;
        else
            At(before)->Next = 0;
    }
}

u16 Heap::LargestFree() const {
    u32 largest = u32(limit_ - top_);
    for (u16 offset = freeList_; offset != 0; offset = At(offset)->Next)
        if (At(offset)->Size > largest) largest = At(offset)->Size;
    if (largest < HeaderSize + Granule) return 0;
    largest -= HeaderSize;
    return largest > 0xFFF0 ? 0xFFF0 : u16(largest & ~u32(Granule - 1));
}

u32 Heap::TotalFree() const {
    u32 total = u32(limit_ - top_);
    for (u16 offset = freeList_; offset != 0; offset = At(offset)->Next) total += At(offset)->Size;
    return total;
}
