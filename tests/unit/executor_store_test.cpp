#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executor/swap_store.h"
#include "tests/host/host_swap_services.h"

namespace {

using Log = std::vector<std::string>;

class SwapStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSwap::Reset();
        SwapState = ExecutorState{};
        Machine().Drives['C'] = {HostSwap::FixedDisk('C'), 10'000'000};
    }
    void TearDown() override { SwapState = ExecutorState{}; }

    static HostSwap::Machine& Machine() { return HostSwap::Get(); }

    // The heap top that many bytes above the boundary.
    static FarAddress TopFor(i32 swapSize) {
        u32 linear = Machine().Boundary.Linear() + u32(swapSize);
        return FarAddress{u16(linear & 0xF), u16(linear >> 4)};
    }

    static bool Prepare(i32 swapSize, const char* name = "DUV.SWP") {
        return PrepareSwapStore(TopFor(swapSize), StringRef::FromZeroTerminated(name));
    }

    static void GiveEms(u16 freePages) {
        Machine().EmsPresent = true;
        Machine().EmsFreePages = freePages;
    }
};

TEST_F(SwapStoreTest, EmsStoreSilencesTheCore) {
    GiveEms(100);
    ASSERT_TRUE(Prepare(40000));
    EXPECT_TRUE(SwapState.EmsInUse);
    EXPECT_FALSE(SwapState.FileInUse);
    EXPECT_EQ(SwapState.SwapSize, 40000);
    EXPECT_EQ(SwapState.EmsHandle, Machine().NextEmsHandle);
    EXPECT_EQ(SwapState.EmsFrame, Machine().EmsFrame);
    EXPECT_EQ(Machine().Log, (Log{"ems-allocate 3", "messages 0"}));
}

TEST_F(SwapStoreTest, OneEmsStoreSilencesEveryLaterRun) {
    GiveEms(3);
    ASSERT_TRUE(Prepare(40000));
    SwapState.EmsInUse = false;
    ASSERT_TRUE(Prepare(40000)) << "the pages were not given back, so this one is the file";
    EXPECT_TRUE(SwapState.FileInUse);
    EXPECT_EQ(Machine().SwapMessages, 0);
    for (const std::string& entry : Machine().Log) EXPECT_NE(entry, "messages 1");
}

TEST_F(SwapStoreTest, EmsPagesCoverTheRegion) {
    struct Case {
        i32 SwapSize;
        const char* Request;
    };
    const Case cases[] = {{32768, "ems-allocate 2"}, {32769, "ems-allocate 3"}, {1, "ems-allocate 1"}};
    for (const Case& c : cases) {
        SetUp();
        GiveEms(100);
        ASSERT_TRUE(Prepare(c.SwapSize)) << "SwapSize " << c.SwapSize;
        EXPECT_EQ(Machine().Log.front(), c.Request) << "SwapSize " << c.SwapSize;
    }
}

TEST_F(SwapStoreTest, TooFewEmsPagesLeadToTheFileWithMessagesOn) {
    GiveEms(2);
    ASSERT_TRUE(Prepare(40000));
    EXPECT_FALSE(SwapState.EmsInUse);
    EXPECT_TRUE(SwapState.FileInUse);
    EXPECT_EQ(SwapState.SwapHandle, Machine().NextFileHandle);
    EXPECT_EQ(Machine().SwapMessages, 1);
    EXPECT_EQ(Machine().Log, (Log{"ems-allocate 3", "free-space 3", "create DUV.SWP"}));
}

TEST_F(SwapStoreTest, NoManagerOrNoPageFrameLeadToTheFile) {
    ASSERT_TRUE(Prepare(40000));
    EXPECT_TRUE(SwapState.FileInUse);

    SetUp();
    GiveEms(100);
    Machine().EmsFrame = 0;
    ASSERT_TRUE(Prepare(40000));
    EXPECT_TRUE(SwapState.FileInUse);
    EXPECT_EQ(Machine().Log.front(), "free-space 3") << "no pages asked for without a page frame";
}

TEST_F(SwapStoreTest, SwapPathIsTheNameWithANul) {
    ASSERT_TRUE(Prepare(40000, "C:\\TMP\\DUV.SWP"));
    std::string path(SwapState.SwapPath.Text, SwapState.SwapPath.Length);
    EXPECT_EQ(path, std::string("C:\\TMP\\DUV.SWP") + '\0');
}

TEST_F(SwapStoreTest, FreeSpaceMustExceedTheRegion) {
    struct Case {
        i32 Free;
        bool Made;
    };
    const Case cases[] = {{40000, false}, {40001, true}, {39999, false}, {-1, false}};
    for (const Case& c : cases) {
        SetUp();
        Machine().Drives['C'].Free = c.Free;
        EXPECT_EQ(Prepare(40000), c.Made) << "free " << c.Free;
        EXPECT_EQ(bool(SwapState.FileInUse), c.Made) << "free " << c.Free;
    }
}

TEST_F(SwapStoreTest, TheFileGoesToTheDriveTheNameNames) {
    struct Case {
        const char* Name;
        u8 Current;
        const char* FreeAsked;
    };
    const Case cases[] = {
        {"c:DUV.SWP", 0, "free-space 3"},
        {"\\DUV.SWP", 2, "free-space 3"},
        {"D:DUV.SWP", 2, "free-space 4"},
        {"1:DUV.SWP", 2, "free-space 241"},
    };
    for (const Case& c : cases) {
        SetUp();
        Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
        Machine().CurrentDrive = c.Current;
        Prepare(40000, c.Name);
        ASSERT_FALSE(Machine().Log.empty()) << c.Name;
        EXPECT_EQ(Machine().Log.front(), c.FreeAsked) << c.Name;
    }
}

TEST_F(SwapStoreTest, NoFileOnADiskette) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    Machine().CurrentDrive = 0;
    EXPECT_FALSE(Prepare(40000));
    EXPECT_FALSE(SwapState.FileInUse);
    EXPECT_TRUE(Machine().Log.empty()) << "neither free space nor a file for a diskette";
}

TEST_F(SwapStoreTest, ADriveThatStandsForADisketteIsADiskette) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    Machine().Drives['B'] = {HostSwap::Diskette1440('A'), 1'000'000};
    EXPECT_TRUE(IsDisketteDrive('B'));
    EXPECT_FALSE(Prepare(40000, "B:DUV.SWP"));

    Machine().Drives['E'] = {HostSwap::FixedDisk('C'), 1'000'000};
    EXPECT_FALSE(IsDisketteDrive('E'));
}

TEST_F(SwapStoreTest, DrivesNamingEachOtherEndTheChase) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('B'), 1'000'000};
    Machine().Drives['B'] = {HostSwap::Diskette1440('A'), 1'000'000};
    EXPECT_FALSE(IsDisketteDrive('A'));
}

TEST_F(SwapStoreTest, NoStoreWithoutAName) {
    EXPECT_FALSE(Prepare(40000, ""));
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, RefusedCreateMakesNoStore) {
    Machine().CreateSucceeds = false;
    EXPECT_FALSE(Prepare(40000));
    EXPECT_FALSE(SwapState.FileInUse);
}

TEST_F(SwapStoreTest, NothingToSwapMakesNoStore) {
    GiveEms(100);
    EXPECT_FALSE(Prepare(0));
    EXPECT_FALSE(Prepare(-16));
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, AHeldStoreIsNotReplaced) {
    GiveEms(100);
    ASSERT_TRUE(Prepare(40000));
    Machine().Log.clear();
    EXPECT_FALSE(Prepare(80000));
    EXPECT_TRUE(SwapState.EmsInUse);
    EXPECT_EQ(SwapState.SwapSize, 40000);
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, LongNamesAreCutTo79Characters) {
    std::string name(100, 'N');
    ASSERT_TRUE(PrepareSwapStore(TopFor(40000), StringRef(name.data(), u16(name.size()))));
    EXPECT_EQ(SwapState.SwapPath.Length, 80);
    EXPECT_EQ(SwapState.SwapPath.Text[79], '\0');
}

}  // namespace
