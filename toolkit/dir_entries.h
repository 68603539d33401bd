#pragma once

#include "runtime/types.h"

// Where a directory list keeps its entries: in the programs a memory block of
// their own outside the data segment, so that a directory of thousands of
// entries is listed whole; an array in host tests. One record an entry.
namespace DirEntries {

constexpr u16 KeyMax = 12;  // an 8.3 name

struct Record {
    // The name as a directory search gives it, upper case, without a
    // directory's backslash, zero-padded: the bytes compare as the names do.
    char Key[KeyMax];
    u8 Length;  // of the name in Key
    u8 IsDirectory;
    u8 Unused[2];
};
static_assert(sizeof(Record) == 16, "one paragraph a record");

// Takes room for at most wanted records and what sorting them needs, as far
// as free memory has it; returns how many records fit (0: none). Gives back
// what an earlier Open took first.
[[nodiscard]] u16 Open(u16 wanted);
void Close();

void Put(u16 index, const Record& record);
[[nodiscard]] Record Get(u16 index);
// Orders records 0 to count - 1 by the bytes of their keys, in n log n steps.
void Sort(u16 count);

}  // namespace DirEntries
