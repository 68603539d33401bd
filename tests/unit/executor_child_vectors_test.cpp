#include <gtest/gtest.h>

#include "executor/child_vectors.h"

namespace {

// DOS, the shell (PSP 0x0200, its region from 0x0900 back in place), a driver
// loaded after it (PSP 0x2000) and free memory up to the end of conventional
// memory.
MemoryMap TypicalChain() {
    MemoryMap map;
    map.Blocks[0] = {0x0100, 0x0008, 0x00FF};  // DOS's own
    map.Blocks[1] = {0x01FF, 0x0200, 0x1E00};  // the shell, region included
    map.Blocks[2] = {0x1FFF, 0x2000, 0x0400};  // a resident driver
    map.Blocks[3] = {0x2400, 0x0000, 0x7BFF};  // free
    map.Count = 4;
    return map;
}

constexpr ParagraphRange Region{0x0900, 0x2000};

TEST(ChildVectorsTest, HandlerIsLeftBehindOnlyInTheRegionOrInFreeMemory) {
    struct Case {
        const char* what;
        FarAddress handler;
        bool leftBehind;
    };
    const Case cases[] = {
        {"in the region, where the child ran", {0x0123, 0x0910}, true},
        {"region's first paragraph", {0x0000, 0x0900}, true},
        {"offset carries it into the region", {0x0010, 0x08FF}, true},
        {"in the shell's resident part", {0x0100, 0x0250}, false},
        {"just below the region", {0x000F, 0x08FF}, false},
        {"the region's end: the driver's control block", {0x0000, 0x2000}, false},
        {"free memory's last paragraph", {0x000F, 0x9FFF}, true},
        {"in a resident driver", {0x0040, 0x2001}, false},
        {"on a free block's control block", {0x0000, 0x2400}, true},
        {"in free memory", {0x1234, 0x5000}, true},
        {"in DOS", {0x0200, 0x0100}, false},
        {"in the BIOS, outside the chain", {0x1060, 0xF000}, false},
    };
    MemoryMap map = TypicalChain();
    for (const Case& c : cases) EXPECT_EQ(IsLeftBehind(c.handler, map, Region), c.leftBehind) << c.what;
}

TEST(ChildVectorsTest, ChainReadOnlyInPartKnowsNothingBeyondIt) {
    MemoryMap map = TypicalChain();
    map.Count = 2;
    EXPECT_FALSE(IsLeftBehind({0x1234, 0x5000}, map, Region)) << "free, but the chain was not read so far";
    EXPECT_TRUE(IsLeftBehind({0x0123, 0x0910}, map, Region)) << "the region is known without the chain";
}

}  // namespace
