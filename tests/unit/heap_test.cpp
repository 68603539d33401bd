/*
 * Exercises the heap through its public calls on small arenas held in the fixtures. The first
 * tests pin single rules: refusal, the exact largest request, a falling top, and reuse of merged
 * holes. The parameterized test then runs seeded random allocations and releases, with a vector of
 * live blocks and a per-byte ownership map as the model to compare against. SetUp calls Init
 * before a test body runs, since the other calls work on the range given there.
 */
#include "runtime/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/unit/test_support.h"

namespace {

class HeapTest : public ::testing::Test {
protected:
    void SetUp() override { heap.Init(arena, arena + sizeof arena); }
    alignas(4) u8 arena[1024];
    Heap heap;
};

TEST_F(HeapTest, FailedAllocationReturnsNullAndKeepsTheHeap) {
    u8* top = heap.Top();
    // 2000 bytes cannot fit in the 1024-byte arena, so this must be refused without moving the
    // top; the 100-byte request afterwards shows the heap still works.
    EXPECT_EQ(heap.Allocate(2000), nullptr);
    EXPECT_EQ(heap.Top(), top);
    EXPECT_NE(heap.Allocate(100), nullptr);
}

TEST_F(HeapTest, LargestFreeIsExactlyWhatCanBeAllocated) {
    u16 largest = heap.LargestFree();
    EXPECT_NE(heap.Allocate(largest), nullptr);
    EXPECT_EQ(heap.LargestFree(), 0);
    EXPECT_EQ(heap.Allocate(1), nullptr);
}

TEST_F(HeapTest, ReleasingTheTopBlockLowersTheTop) {
    u8* start = heap.Top();
    void* a = heap.Allocate(100);
    void* b = heap.Allocate(100);
    heap.Release(b);
    // Only the direction is checked: the top must fall below the end of b's data, while
    // bookkeeping between blocks may keep it from being exactly b.
    EXPECT_LT(heap.Top(), static_cast<u8*>(b) + 100);
    heap.Release(a);
    EXPECT_EQ(heap.Top(), start);
}

TEST_F(HeapTest, HoleBelowTheTopIsReusedAndMergedWithNeighbours) {
    void* a = heap.Allocate(100);
    void* b = heap.Allocate(100);
    // c stays live above the other two, so releasing them leaves a hole instead of lowering the
    // top.
    void* c = heap.Allocate(100);
    heap.Release(a);
    heap.Release(b);
    u8* top = heap.Top();
    // a and b merged: a block bigger than either fits in the hole.
    void* d = heap.Allocate(200);
    EXPECT_EQ(d, a);
    EXPECT_EQ(heap.Top(), top);
    heap.Release(c);
    heap.Release(d);
    EXPECT_EQ(heap.TotalFree(), u32(heap.Limit() - heap.Top()));
}

TEST_F(HeapTest, LoweredLimitRefusesGrowthAboveIt) {
    heap.Allocate(100);
    // With the limit pulled down to the top no growth is possible, though the arena itself still
    // has bytes beyond it.
    heap.SetLimit(heap.Top());
    EXPECT_EQ(heap.Allocate(1), nullptr);
    EXPECT_EQ(heap.LargestFree(), 0);
}

// Random allocations and releases checked against a model of what any heap
// owes its callers: blocks inside the range, aligned, never overlapping, their
// contents kept, Allocate granting exactly up to LargestFree, and everything
// merged back once all blocks are released.
class HeapModelTest : public ::testing::TestWithParam<uint32_t> {
protected:
    static constexpr size_t ArenaBytes = 4096;
    static constexpr int Steps = 4000;
    static constexpr uint16_t LargestRequest = 600;

    struct Live {
        u8* Data;
        uint16_t Size;
        u8 Fill;
    };

    void SetUp() override { heap.Init(arena, arena + ArenaBytes); }

    void ExpectIntact(const Live& block) {
        // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        for (uint16_t i = 0; i < block.Size; ++i)
            ASSERT_EQ(block.Data[i], block.Fill) << "byte " << i << " of a block of " << block.Size;
    }

    void Mark(const Live& block, bool owned) {
        size_t start = size_t(block.Data - arena);
        for (size_t i = start; i < start + block.Size; ++i) {
            // Overlap is looked for when a block is claimed; a release just clears its bytes for
            // later owners.
            if (owned) {
                ASSERT_FALSE(owner[i]) << "blocks overlap at offset " << i;
            }
            owner[i] = owned;
        }
    }

    alignas(4) u8 arena[ArenaBytes];
    bool owner[ArenaBytes] = {};
    Heap heap;
};

TEST_P(HeapModelTest, RandomAllocationsKeepEveryPromise) {
    std::mt19937 random(GetParam());
    std::vector<Live> live;
    u8* start = heap.Top();
    const u16 largestAtStart = heap.LargestFree();

    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // An empty list forces an allocation, which also keeps the modulo below from dividing by
        // zero. At 55 percent allocations the arena tends to fill, so refusals get exercised too.
        bool allocate = live.empty() || random() % 100 < 55;
        if (allocate) {
            uint16_t size = uint16_t(1 + random() % LargestRequest);
            // Read before Allocate, which changes it: the request must succeed exactly when size
            // is no more than this value.
            u16 largest = heap.LargestFree();
            u8* p = static_cast<u8*>(heap.Allocate(size));
            ASSERT_EQ(p != nullptr, size <= largest) << "size " << size << ", largest free " << largest;
            if (p == nullptr) continue;
            ASSERT_GE(p, arena);
            ASSERT_LE(p + size, heap.Top());
            ASSERT_LE(heap.Top(), arena + ArenaBytes);
            ASSERT_EQ(uintptr_t(p) % 4, 0u);
            Live block{p, size, u8(random())};
            ASSERT_NO_FATAL_FAILURE(Mark(block, true));
            std::fill(p, p + size, block.Fill);
            live.push_back(block);
        } else {
            size_t at = random() % live.size();
            ASSERT_NO_FATAL_FAILURE(ExpectIntact(live[at]));
            ASSERT_NO_FATAL_FAILURE(Mark(live[at], false));
            heap.Release(live[at].Data);
            live.erase(live.begin() + long(at));
        }
    }
    for (const Live& block : live) ASSERT_NO_FATAL_FAILURE(ExpectIntact(block));
    // Releasing in shuffled order makes the final merge work from both sides of the remaining
    // blocks.
    std::shuffle(live.begin(), live.end(), random);
    for (const Live& block : live) heap.Release(block.Data);

    EXPECT_EQ(heap.Top(), start);
    EXPECT_EQ(heap.TotalFree(), u32(heap.Limit() - heap.Top()));
    EXPECT_EQ(heap.LargestFree(), largestAtStart);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeapModelTest, ::testing::Values(1u, 2u, 1993u, 0xD05u),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "Seed" + NumberName(info.param); });

}  // namespace
