/*
 * Reads and edits a DOS environment block in place: zero-terminated NAME=VALUE entries, a closing
 * zero and an optional program-name tail. Measure first finds where these parts lie, and lookup
 * and assignment work from its offsets, so a block it cannot measure is never searched or changed.
 * Assignment shifts the later entries and the tail within the given size and allocates nothing. A
 * separate check accepts a block by its memory control block.
 */
#include "toolkit/environment.h"

#include "toolkit/case_map.h"

namespace {

constexpr u16 Paragraph = 16;
constexpr char Separator = '=';

// The offsets mean something only when Valid is set; then EntriesEnd < TailStart <= End <= the
// block size.
struct Layout {
    bool Valid = false;
    u16 EntriesEnd = 0;  // offset of the zero that ends the entries
    u16 TailStart = 0;   // past that zero; past both when there are no entries
    u16 End = 0;         // past the program-name tail, if there is one
};

// The tail DOS 3+ writes: a count word, then that many zero-terminated strings.
u16 TailEnd(const char* block, u16 size, u16 start) {
    // Returning start means there is no tail, so End equals TailStart.
    if (u32(start) + sizeof(u16) > size) return start;
    u16 count = u16(u8(block[start]) | u8(block[start + 1]) << 8);
    if (count == 0) return start;
    u16 i = u16(start + sizeof(u16));
    for (u16 n = 0; n < count; ++n) {
        while (i < size && block[i] != 0) ++i;
        // A string that runs off the block voids the whole tail, not just that string.
        if (i == size) return start;
        ++i;
    }
    return i;
}

// A block without entries is two zeros, so that it still ends in a zero word.
u16 TerminatorLength(u16 entriesLength) { return entriesLength == 0 ? 2 : 1; }

// Steps from entry to entry; a zero where an entry would start ends them. "A=1", two zeros, the
// count word 1, "X" and a zero give EntriesEnd 4, TailStart 5 and End 9. Running into size first
// leaves Valid false.
Layout Measure(const char* block, u16 size) {
    Layout layout;
    u16 i = 0;
    while (i < size) {
        if (block[i] == 0) {
            layout.Valid = true;
            layout.EntriesEnd = i;
            layout.TailStart = u16(i + 1);
            if (i == 0 && size >= 2 && block[1] == 0) layout.TailStart = 2;
            layout.End = TailEnd(block, size, layout.TailStart);
            return layout;
        }
        while (i < size && block[i] != 0) ++i;
        if (i == size) return layout;
        ++i;
    }
    return layout;
}

}  // namespace

u16 EnvUsedSize(const char* block, u16 size) {
    Layout layout = Measure(block, size);
    // A block that cannot be measured counts as wholly used.
    return layout.Valid ? layout.End : size;
}

namespace {

struct Entry {
    bool Found = false;
    u16 Start = 0;
    u16 Zero = 0;  // offset of the entry's own zero
};

// Expects a name already in upper case. Its scan for zeros needs no size check, because Measure
// found one after each entry.
Entry FindEntry(const char* block, const Layout& layout, StringRef upperName) {
    Entry entry;
    u16 i = 0;
    while (i < layout.EntriesEnd) {
        u16 zero = i;
        while (block[zero] != 0) ++zero;
        // The length test keeps the separator's position inside the entry, and the separator keeps
        // PATH from matching PATHEXT=.
        bool match = u32(zero - i) > upperName.Length && block[i + upperName.Length] == Separator;
        for (u16 k = 0; match && k < upperName.Length; ++k) match = block[i + k] == upperName[k];
        if (match) {
            entry.Found = true;
            entry.Start = i;
            entry.Zero = zero;
            return entry;
        }
        i = u16(zero + 1);
    }
    return entry;
}

String255 UpperName(StringRef name) {
    String255 upper;
    for (u16 i = 0; i < name.Length; ++i) upper.Append(UpperChar(name[i]));
    return upper;
}

// The ranges may overlap, so the copy runs from the end that is not overwritten before it is read.
void MoveBytes(char* block, u16 from, u16 to, u16 count) {
    if (to < from) {
        for (u16 i = 0; i < count; ++i) block[to + i] = block[from + i];
    } else {
        for (u16 i = count; i > 0; --i) block[to + i - 1] = block[from + i - 1];
    }
}

}  // namespace

// An empty result can mean a missing name, an empty value or a block that cannot be measured.
String255 EnvLookup(const char* block, u16 size, StringRef name) {
    String255 value;
    Layout layout = Measure(block, size);
    if (!layout.Valid || name.Length > String255::MaxLength) return value;
    String255 upper = UpperName(name);
    Entry entry = FindEntry(block, layout, upper);
    if (entry.Found) {
        u16 start = u16(entry.Start + upper.Length + 1);
        value = StringRef(block + start, u16(entry.Zero - start));
    }
    return value;
}

// An empty value removes the entry, and removing a missing one succeeds. An existing entry is
// replaced where it stands; a new one goes after the last.
bool EnvAssign(char* block, u16 size, StringRef name, StringRef value) {
    if (name.IsEmpty() || name.Length > String255::MaxLength || name.Contains(Separator) || name.Contains(0) ||
        value.Contains(0))
        return false;
    Layout layout = Measure(block, size);
    if (!layout.Valid) return false;
    String255 upper = UpperName(name);
    Entry entry = FindEntry(block, layout, upper);
    if (!entry.Found && value.IsEmpty()) return true;

    u16 at = entry.Found ? entry.Start : layout.EntriesEnd;
    u16 oldLength = entry.Found ? u16(entry.Zero - entry.Start + 1) : 0;
    // Name, separator, value and closing zero: B=22 takes 5 bytes. The sums are 32-bit so that a
    // large result cannot wrap and pass the size test.
    u32 newLength = value.IsEmpty() ? 0 : u32(upper.Length) + 1 + value.Length + 1;
    u32 newEntries = layout.EntriesEnd - oldLength + newLength;
    u32 newTailStart = newEntries + TerminatorLength(u16(newEntries));
    u16 tailLength = u16(layout.End - layout.TailStart);
    // Tested before the first write, so a refusal leaves the block as it was.
    if (newTailStart + tailLength > size) return false;

    u16 restFrom = u16(at + oldLength);
    u16 restLength = u16(layout.EntriesEnd - restFrom);
    u16 restTo = u16(at + newLength);
    // When the block grows, the tail moves up first, or the later entries would overwrite it. When
    // it shrinks, the entries move down first, or the tail would overwrite them.
    if (newTailStart > layout.TailStart) {
        MoveBytes(block, layout.TailStart, u16(newTailStart), tailLength);
        MoveBytes(block, restFrom, restTo, restLength);
    } else {
        MoveBytes(block, restFrom, restTo, restLength);
        MoveBytes(block, layout.TailStart, u16(newTailStart), tailLength);
    }
    // Rewrites the terminator between entries and tail, two zeros if the last entry has just gone.
    for (u32 i = newEntries; i < newTailStart; ++i) block[i] = 0;
    if (newLength == 0) return true;
    for (u16 i = 0; i < upper.Length; ++i) block[at++] = upper[i];
    block[at++] = Separator;
    for (u16 i = 0; i < value.Length; ++i) block[at++] = value[i];
    block[at] = 0;
    return true;
}

// Returns the default ShellEnv unless the control block bears the middle mark, belongs to psp and
// has a size within the limit. 32 paragraphs give a Size of 512.
ShellEnv DescribeEnvBlock(u16 psp, u16 segment, const Dos::MemoryControlBlock& mcb) {
    ShellEnv env;
    if (segment == 0 || mcb.Mark != Dos::McbMarkMiddle || mcb.Owner != psp) return env;
    if (mcb.Paragraphs == 0 || mcb.Paragraphs > EnvBlockMaxSize / Paragraph) return env;
    env.Segment = segment;
    env.Size = u16(mcb.Paragraphs * Paragraph);
    return env;
}
