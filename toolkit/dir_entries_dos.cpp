#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "toolkit/dir_entries.h"

// Record i lies at paragraph (block + i), so the block's records need no
// offsets and may pass 64 KB; the sort merges them between the two halves of
// the block through FS and GS, with no call per comparison.
namespace DirEntries {
namespace {

constexpr u16 RecordParagraphs = sizeof(Record) / 16;
// The records and as many again to merge them into.
constexpr u16 Copies = 2;

u16 block = 0;
u16 capacity = 0;
u16 records = 0;  // the half that holds the records: the sort leaves them in either



// Whether the key at paragraph a sorts before the key at paragraph b.
[[gnu::always_inline]] inline bool Before(u16 a, u16 b) {
    u32 x, y;
    asm volatile(
        "mov %w2, %%fs\n\t"
        "mov %w3, %%gs\n\t"
        "mov %%fs:0, %0\n\t"
        "mov %%gs:0, %1\n\t"
        "cmp %1, %0\n\t"
        "jne 1f\n\t"
        "mov %%fs:4, %0\n\t"
        "mov %%gs:4, %1\n\t"
        "cmp %1, %0\n\t"
        "jne 1f\n\t"
        "mov %%fs:8, %0\n\t"
        "mov %%gs:8, %1\n"
        "1:"
        : "=&r"(x), "=&r"(y)
        : "r"(a), "r"(b)
        : "cc");
    // The first bytes of a name are the low bytes of its words.
    return __builtin_bswap32(x) < __builtin_bswap32(y);
}

[[gnu::always_inline]] inline void Copy(u16 to, u16 from) {
    u32 scratch;
    asm volatile(
        "mov %w1, %%fs\n\t"
        "mov %w2, %%gs\n\t"
        "mov %%fs:0, %0\n\t"
        "mov %0, %%gs:0\n\t"
        "mov %%fs:4, %0\n\t"
        "mov %0, %%gs:4\n\t"
        "mov %%fs:8, %0\n\t"
        "mov %0, %%gs:8\n\t"
        "mov %%fs:12, %0\n\t"
        "mov %0, %%gs:12"
        : "=&r"(scratch)
        : "r"(from), "r"(to)
        : "memory");
}

// Merges the runs of paragraphs [a, aEnd) and [b, bEnd) into out; on equal
// keys the first run's record comes first.
[[gnu::always_inline]] inline void Merge(u16 a, u16 aEnd, u16 b, u16 bEnd, u16 out) {
    while (a != aEnd && b != bEnd) {
        if (Before(b, a))
            Copy(out++, b++);
        else
            Copy(out++, a++);
    }
    while (a != aEnd) Copy(out++, a++);
    while (b != bEnd) Copy(out++, b++);
}

}  // namespace

u16 Open(u16 wanted) {
    Close();
    u16 largest = Dos::LargestFreeBlock();
    u32 fit = largest / (RecordParagraphs * Copies);
    u16 count = fit < wanted ? u16(fit) : wanted;
    if (count == 0) return 0;
    Dos::Result<u16> allocated = Dos::AllocateBlock(u16(count * RecordParagraphs * Copies));
    if (allocated.IsError()) return 0;
    u16 segment = allocated.Value();
    block = segment;
    records = segment;
    capacity = count;
    return count;
}

void Close() {
    if (block != 0) Dos::Ignore(Dos::FreeBlock(block));
    block = 0;
    records = 0;
    capacity = 0;
}

void Put(u16 index, const Record& record) {
    FarWrite(u16(records + index * RecordParagraphs), 0, &record, sizeof record);
}

Record Get(u16 index) {
    Record record;
    FarRead(&record, u16(records + index * RecordParagraphs), 0, sizeof record);
    return record;
}

// Bottom-up merge sort: runs of 1, 2, 4, ... records merged from one half of
// the block into the other; stable, count log count comparisons.
void Sort(u16 count) {
    u16 other = u16(block + capacity * RecordParagraphs);
    u16 from = records;
    u16 to = records == block ? other : block;
    for (u32 width = 1; width < count; width *= 2) {
        for (u32 left = 0; left < count; left += 2 * width) {
            u16 middle = u16(left + width < count ? left + width : count);
            u16 right = u16(left + 2 * width < count ? left + 2 * width : count);
            Merge(u16(from + left), u16(from + middle), u16(from + middle), u16(from + right), u16(to + left));
        }
        u16 t = from;
        from = to;
        to = t;
    }
    records = from;
}

}  // namespace DirEntries
