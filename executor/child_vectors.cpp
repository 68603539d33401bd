#include "executor/child_vectors.h"

namespace {

constexpr u16 OffsetShift = 4;  // bytes to paragraphs

}  // namespace

bool IsLeftBehind(FarAddress handler, const MemoryMap& map, ParagraphRange region) {
    u32 paragraph = u32(handler.Segment) + (handler.Offset >> OffsetShift);
    if (paragraph >= region.First && paragraph < region.End) return true;
    for (u16 i = 0; i < map.Count; ++i) {
        const MemoryBlock& block = map.Blocks[i];
        // The control block itself counts as part of its block.
        u32 end = u32(block.Segment) + 1 + block.Paragraphs;
        if (paragraph >= block.Segment && paragraph < end) return block.Owner == 0;
    }
    return false;
}
