#pragma once

#include "runtime/case_map.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// How an environment block is laid out and searched, over any byte source
// that indexes like a char array: near memory for the edits, DOS memory for
// the program's own lookups, which must not need a copy.
namespace EnvBlock {

constexpr char Separator = '=';

struct Layout {
    bool Valid = false;
    u16 EntriesEnd = 0;  // offset of the zero that ends the entries
    u16 TailStart = 0;   // past that zero; past both when there are no entries
    u16 End = 0;         // past the program-name tail, if there is one
};

// The tail DOS 3+ writes: a count word, then that many zero-terminated strings.
template <typename Bytes>
u16 TailEnd(const Bytes& block, u16 size, u16 start) {
    if (u32(start) + sizeof(u16) > size) return start;
    u16 count = u16(u8(block[start]) | u8(block[u16(start + 1)]) << 8);
    if (count == 0) return start;
    u16 i = u16(start + sizeof(u16));
    for (u16 n = 0; n < count; ++n) {
        while (i < size && block[i] != 0) ++i;
        if (i == size) return start;
        ++i;
    }
    return i;
}

template <typename Bytes>
Layout Measure(const Bytes& block, u16 size) {
    Layout layout;
    u16 i = 0;
    while (i < size) {
        if (block[i] == 0) {
            layout.Valid = true;
            layout.EntriesEnd = i;
            layout.TailStart = u16(i + 1);
            if (i == 0 && size >= 2 && block[u16(1)] == 0) layout.TailStart = 2;
            layout.End = TailEnd(block, size, layout.TailStart);
            return layout;
        }
        while (i < size && block[i] != 0) ++i;
        if (i == size) return layout;
        ++i;
    }
    return layout;
}

struct Entry {
    bool Found = false;
    u16 Start = 0;
    u16 Value = 0;  // offset of the value, past the "="
    u16 Zero = 0;   // offset of the entry's own zero
};

// Names compare as DOS compares them: both sides upper-cased.
template <typename Bytes>
Entry Find(const Bytes& block, const Layout& layout, StringRef name) {
    Entry entry;
    u16 i = 0;
    while (i < layout.EntriesEnd) {
        u16 zero = i;
        while (block[zero] != 0) ++zero;
        bool match = u32(zero - i) > name.Length && block[u16(i + name.Length)] == Separator;
        for (u16 k = 0; match && k < name.Length; ++k) match = UpperChar(block[u16(i + k)]) == UpperChar(name[k]);
        if (match) {
            entry.Found = true;
            entry.Start = i;
            entry.Value = u16(i + name.Length + 1);
            entry.Zero = zero;
            return entry;
        }
        i = u16(zero + 1);
    }
    return entry;
}

// The value of the entry named name, cut to 255 characters; empty when there
// is none or the block holds no final zero.
template <typename Bytes>
String255 Lookup(const Bytes& block, u16 size, StringRef name) {
    String255 value;
    Layout layout = Measure(block, size);
    if (!layout.Valid || name.Length > String255::MaxLength) return value;
    Entry entry = Find(block, layout, name);
    for (u16 i = entry.Value; entry.Found && i < entry.Zero && !value.IsFull(); ++i) value.Append(block[i]);
    return value;
}

// The first string of the tail: the program's own path; empty when the block
// has no tail.
template <typename Bytes>
String255 ProgramName(const Bytes& block, u16 size) {
    String255 name;
    Layout layout = Measure(block, size);
    if (!layout.Valid || layout.End == layout.TailStart) return name;
    for (u16 i = u16(layout.TailStart + sizeof(u16)); i < layout.End && block[i] != 0 && !name.IsFull(); ++i)
        name.Append(block[i]);
    return name;
}

}  // namespace EnvBlock
