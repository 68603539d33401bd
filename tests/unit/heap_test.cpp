#include "runtime/heap.h"

#include <gtest/gtest.h>

namespace {

class HeapTest : public ::testing::Test {
protected:
    void SetUp() override { heap.Init(arena, arena + sizeof arena); }
    alignas(4) u8 arena[1024];
    Heap heap;
};

TEST_F(HeapTest, FailedAllocationReturnsNullAndKeepsTheHeap) {
    u8* top = heap.Top();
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
    EXPECT_LT(heap.Top(), static_cast<u8*>(b) + 100);
    heap.Release(a);
    EXPECT_EQ(heap.Top(), start);
}

TEST_F(HeapTest, HoleBelowTheTopIsReusedAndMergedWithNeighbours) {
    void* a = heap.Allocate(100);
    void* b = heap.Allocate(100);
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
    heap.SetLimit(heap.Top());
    EXPECT_EQ(heap.Allocate(1), nullptr);
    EXPECT_EQ(heap.LargestFree(), 0);
}

}  // namespace
