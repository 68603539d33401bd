/*
 * Reads and edits an environment block in place. EnvAssign measures the block, finds the entry,
 * works out the new layout and checks that it fits before it moves a byte, so a false result
 * leaves the block as it was. The program-name tail behind the entries moves along with them.
 */
#include "runtime/environment.h"

#include "runtime/case_map.h"
#include "runtime/env_block.h"

namespace {

using EnvBlock::Separator;

// A block without entries is two zeros, so that it still ends in a zero word.
u16 TerminatorLength(u16 entriesLength) { return entriesLength == 0 ? 2 : 1; }

String255 UpperName(StringRef name) {
    String255 upper;
    for (u16 i = 0; i < name.Length; ++i) upper.Append(UpperChar(name[i]));
    return upper;
}

// The ranges may overlap: moving down copies from the front, moving up from the back, so no byte
// is overwritten before it is read.
void MoveBytes(char* block, u16 from, u16 to, u16 count) {
    if (to < from) {
        for (u16 i = 0; i < count; ++i) block[to + i] = block[from + i];
    } else {
        for (u16 i = count; i > 0; --i) block[to + i - 1] = block[from + i - 1];
    }
}

}  // namespace

// A block without a proper end counts as wholly used.
u16 EnvUsedSize(const char* block, u16 size) {
    EnvBlock::Layout layout = EnvBlock::Measure(block, size);
    return layout.Valid ? layout.End : size;
}

String255 EnvLookup(const char* block, u16 size, StringRef name) { return EnvBlock::Lookup(block, size, name); }

String255 EnvProgramName(const char* block, u16 size) { return EnvBlock::ProgramName(block, size); }

bool EnvAssign(char* block, u16 size, StringRef name, StringRef value) {
    if (name.IsEmpty() || name.Length > String255::MaxLength || name.Contains(Separator) || name.Contains(0) ||
        value.Contains(0))
        return false;
    EnvBlock::Layout layout = EnvBlock::Measure(block, size);
    if (!layout.Valid) return false;
    String255 upper = UpperName(name);
    EnvBlock::Entry entry = EnvBlock::Find(block, layout, upper);
    // An empty value removes the entry, so with none there the work is already done.
    if (!entry.Found && value.IsEmpty()) return true;

    u16 at = entry.Found ? entry.Start : layout.EntriesEnd;
    u16 oldLength = entry.Found ? u16(entry.Zero - entry.Start + 1) : 0;
    u32 newLength = value.IsEmpty() ? 0 : u32(upper.Length) + 1 + value.Length + 1;
    // Sums are 32-bit so that a long value fails the size test instead of wrapping. With entries
    // A=1 and B=2, EntriesEnd is 8; setting A to 123 swaps 4 bytes for 6, giving newEntries 10 and
    // newTailStart 11.
    u32 newEntries = layout.EntriesEnd - oldLength + newLength;
    u32 newTailStart = newEntries + TerminatorLength(u16(newEntries));
    u16 tailLength = u16(layout.End - layout.TailStart);
    if (newTailStart + tailLength > size) return false;

    u16 restFrom = u16(at + oldLength);
    u16 restLength = u16(layout.EntriesEnd - restFrom);
    u16 restTo = u16(at + newLength);
    // A tail that moves up must go first, or the growing entries would overwrite it; otherwise the
    // entries go first, or the tail would land on them.
    if (newTailStart > layout.TailStart) {
        MoveBytes(block, layout.TailStart, u16(newTailStart), tailLength);
        MoveBytes(block, restFrom, restTo, restLength);
    } else {
        MoveBytes(block, restFrom, restTo, restLength);
        MoveBytes(block, layout.TailStart, u16(newTailStart), tailLength);
    }
    // Removing the last entry writes two zeros here, other edits one.
    for (u32 i = newEntries; i < newTailStart; ++i) block[i] = 0;
    if (newLength == 0) return true;
    for (u16 i = 0; i < upper.Length; ++i) block[at++] = upper[i];
    block[at++] = Separator;
    for (u16 i = 0; i < value.Length; ++i) block[at++] = value[i];
    block[at] = 0;
    return true;
}

ShellEnv DescribeEnvBlock(u16 psp, u16 segment, const Dos::MemoryControlBlock& mcb) {
    ShellEnv env;
    // Accepts only a block that psp itself owns and that is not the last in the memory chain; a
    // refusal returns env with its defaults.
    if (segment == 0 || mcb.Mark != Dos::McbMarkMiddle || mcb.Owner != psp) return env;
    if (mcb.Paragraphs == 0 || mcb.Paragraphs > EnvBlockMaxSize / ParagraphBytes) return env;
    env.Segment = segment;
    env.Size = u16(mcb.Paragraphs * ParagraphBytes);
    return env;
}
