/*
 * Checks how PrepareSwapStore picks a place for a region of memory: EMS first, then XMS, then a
 * file, or no store at all. Each test equips a simulated machine with memory, drives and files,
 * calls Prepare with a region size, and compares the global SwapState and the machine's Log with
 * what it expects. The log records requests in order, refused ones included, so it also shows what
 * was not asked for. Machine and SwapState outlive a single test, so SetUp must reset both first.
 * IsDisketteDrive is also tested directly, on drives that stand for other drives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executor/swap_store.h"
#include "tests/host/host_swap_services.h"
#include "tests/unit/test_support.h"

namespace {

using Log = std::vector<std::string>;

class SwapStoreTest : public ::testing::Test {
protected:
    // Starts without EMS or XMS but with ample room on C:, so a plain Prepare ends in the file. A
    // test that wants another outcome changes the machine afterwards. SwapState must be emptied
    // too, because Prepare refuses while a store is held.
    void SetUp() override {
        HostSwap::Reset();
        SwapState = ExecutorState{};
        Machine().Drives['C'] = {HostSwap::FixedDisk('C'), 10'000'000};
    }
    void TearDown() override { SwapState = ExecutorState{}; }

    static HostSwap::Machine& Machine() { return HostSwap::Get(); }

    // The heap top that many bytes above the boundary.
    static FarAddress TopFor(i32 swapSize) {
        // Builds a far address with an offset below 16 and the rest in the segment. With a
        // boundary at 0x20000, 40000 bytes (0x9C40) give 0x29C40, so segment 0x29C4 and offset 0.
        // A negative size wraps in u32 and the sum lands below the boundary, which
        // NothingToSwapMakesNoStore relies on. The segment fits 16 bits only while the sum stays
        // below 1 MB.
        u32 linear = Machine().Boundary.Linear() + u32(swapSize);
        return FarAddress{u16(linear & 0xF), u16(linear >> 4)};
    }

    // The default name has neither drive nor directory, so the machine's current ones decide where
    // the file goes.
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
    EXPECT_EQ(SwapState.Store, SwapStore::Ems);
    EXPECT_EQ(SwapState.SwapSize, 40000);
    EXPECT_EQ(SwapState.EmsHandle, Machine().NextEmsHandle);
    EXPECT_EQ(SwapState.EmsFrame, Machine().EmsFrame);
    // An EMS page holds 16384 bytes: two hold 32768, too few for 40000, so three are asked for.
    // The core is silenced only once the pages are granted.
    EXPECT_EQ(Machine().Log, (Log{"ems-allocate 3", "messages 0"}));
}

TEST_F(SwapStoreTest, OneEmsStoreSilencesEveryLaterRun) {
    GiveEms(3);
    ASSERT_TRUE(Prepare(40000));
    // Drops the store without returning its pages. The next Prepare no longer sees a held store,
    // yet finds none of the three pages free.
    SwapState.Store = SwapStore::None;
    ASSERT_TRUE(Prepare(40000)) << "the pages were not given back, so this one is the file";
    EXPECT_EQ(SwapState.Store, SwapStore::File);
    // A file on its own leaves messages at 1. Here the 0 from the first run must survive the
    // second, so Prepare may not switch them back on.
    EXPECT_EQ(Machine().SwapMessages, 0);
    for (const std::string& entry : Machine().Log) EXPECT_NE(entry, "messages 1");
}

struct EmsPagesCase {
    i32 SwapSize;
    const char* Request;
};
class EmsPagesTest : public SwapStoreTest, public ::testing::WithParamInterface<EmsPagesCase> {};

TEST_P(EmsPagesTest, CoverTheRegion) {
    const EmsPagesCase& c = GetParam();
    GiveEms(100);
    ASSERT_TRUE(Prepare(c.SwapSize)) << "SwapSize " << c.SwapSize;
    // The allocation is the first entry; the "messages 0" that follows it does not matter here.
    EXPECT_EQ(Machine().Log.front(), c.Request) << "SwapSize " << c.SwapSize;
}

// Both sides of a page edge: 32768 bytes fill two pages exactly, one byte more takes a third, and
// a single byte still takes a whole page.
INSTANTIATE_TEST_SUITE_P(SwapStoreTest, EmsPagesTest,
                         ::testing::Values(EmsPagesCase{32768, "ems-allocate 2"}, EmsPagesCase{32769, "ems-allocate 3"},
                                           EmsPagesCase{1, "ems-allocate 1"}),
                         [](const ::testing::TestParamInfo<EmsPagesCase>& info) {
                             return NumberName(info.param.SwapSize) + "Bytes";
                         });

TEST_F(SwapStoreTest, TooFewEmsPagesLeadToTheFileWithMessagesOn) {
    GiveEms(2);
    ASSERT_TRUE(Prepare(40000));
    EXPECT_NE(SwapState.Store, SwapStore::Ems);
    EXPECT_EQ(SwapState.Store, SwapStore::File);
    EXPECT_EQ(SwapState.SwapHandle, Machine().NextFileHandle);
    EXPECT_EQ(Machine().SwapMessages, 1);
    // The refused EMS request stays in the log. Drive 3 is C:, as free space is asked for with A:
    // as 1.
    EXPECT_EQ(Machine().Log, (Log{"ems-allocate 3", "free-space 3", "create C:\\DUV.SWP"}));
}

TEST_F(SwapStoreTest, NoManagerLeadsToTheFile) {
    ASSERT_TRUE(Prepare(40000));
    EXPECT_EQ(SwapState.Store, SwapStore::File);
}

TEST_F(SwapStoreTest, NoPageFrameLeadsToTheFile) {
    GiveEms(100);
    Machine().EmsFrame = 0;
    ASSERT_TRUE(Prepare(40000));
    EXPECT_EQ(SwapState.Store, SwapStore::File);
    EXPECT_EQ(Machine().Log.front(), "free-space 3") << "no pages asked for without a page frame";
}

TEST_F(SwapStoreTest, SwapPathIsTheNameWithANul) {
    ASSERT_TRUE(Prepare(40000, "C:\\TMP\\DUV.SWP"));
    // Length counts the closing NUL: 14 characters of name give 15. Building the string from
    // pointer and length keeps that NUL in the comparison.
    std::string path(SwapState.SwapPath.Text, SwapState.SwapPath.Length);
    EXPECT_EQ(path, std::string("C:\\TMP\\DUV.SWP") + '\0');
}

struct FreeSpaceCase {
    i32 Free;
    bool Made;
};
class FreeSpaceTest : public SwapStoreTest, public ::testing::WithParamInterface<FreeSpaceCase> {};

// The file is the region and its header.
TEST_P(FreeSpaceTest, MustExceedTheFile) {
    const FreeSpaceCase& c = GetParam();
    Machine().Drives['C'].Free = c.Free;
    EXPECT_EQ(Prepare(40000), c.Made) << "free " << c.Free;
    // A refusal must also leave no file store behind in SwapState, not just return false.
    EXPECT_EQ(SwapState.Store == SwapStore::File, c.Made) << "free " << c.Free;
}

// The header is 32 bytes, so the file takes 40032. Exactly that much free is refused and 40033 is
// enough. A count of -1 must be refused as negative, not read as a huge unsigned number.
INSTANTIATE_TEST_SUITE_P(SwapStoreTest, FreeSpaceTest,
                         ::testing::Values(FreeSpaceCase{40032, false}, FreeSpaceCase{40033, true},
                                           FreeSpaceCase{40001, false}, FreeSpaceCase{-1, false}),
                         [](const ::testing::TestParamInfo<FreeSpaceCase>& info) {
                             // The cases include -1, and a minus sign is not allowed in a gtest
                             // name, so std::to_string would not do.
                             return NumberName(info.param.Free) + "Free";
                         });

// Current counts drives from 0, so 2 is C:, while the number in FreeAsked counts from 1, so 3 is
// C:.
struct FileDriveCase {
    const char* Name;
    u8 Current;
    const char* FreeAsked;
};
class FileDriveTest : public SwapStoreTest, public ::testing::WithParamInterface<FileDriveCase> {};

TEST_P(FileDriveTest, TheFileGoesToTheDriveTheNameNames) {
    const FileDriveCase& c = GetParam();
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    Machine().CurrentDrive = c.Current;
    // The result is left unchecked because some cases name drives the machine was not given; only
    // the drive asked about counts.
    Prepare(40000, c.Name);
    ASSERT_FALSE(Machine().Log.empty()) << c.Name;
    EXPECT_EQ(Machine().Log.front(), c.FreeAsked) << c.Name;
}

// A drive in the name wins over the current one, in lower case too; without one the current drive
// is used. The letter is not checked: '1' is 49, and 49 - 64 = -15, which is 241 in a byte.
INSTANTIATE_TEST_SUITE_P(SwapStoreTest, FileDriveTest,
                         ::testing::Values(FileDriveCase{"c:DUV.SWP", 0, "free-space 3"},
                                           FileDriveCase{"\\DUV.SWP", 2, "free-space 3"},
                                           FileDriveCase{"D:DUV.SWP", 2, "free-space 4"},
                                           FileDriveCase{"1:DUV.SWP", 2, "free-space 241"}),
                         [](const ::testing::TestParamInfo<FileDriveCase>& info) { return CaseName(info.param.Name); });

TEST_F(SwapStoreTest, NoFileOnADiskette) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    Machine().CurrentDrive = 0;
    EXPECT_FALSE(Prepare(40000));
    EXPECT_NE(SwapState.Store, SwapStore::File);
    EXPECT_TRUE(Machine().Log.empty()) << "neither free space nor a file for a diskette";
}

TEST_F(SwapStoreTest, NoFileOnADriveDosCallsRemovableWhateverItsBlockSays) {
    DriveFacts invented = HostSwap::Diskette1440('A');
    invented.Block.HighestCluster = 3597;
    invented.Medium = DriveMedium::Removable;
    DriveFacts none;
    none.Medium = DriveMedium::Removable;
    // The second set of facts has nothing filled in but the medium, so the medium alone must be
    // enough for the refusal. Both turns can call Prepare because a refusal leaves no store held.
    for (const DriveFacts& facts : {invented, none}) {
        Machine().Log.clear();
        Machine().Drives['A'] = {facts, 1'000'000};
        Machine().CurrentDrive = 0;
        EXPECT_FALSE(Prepare(40000));
        EXPECT_TRUE(Machine().Log.empty()) << "neither free space nor a file for a diskette";
    }
}

TEST_F(SwapStoreTest, ADriveThatStandsForADisketteIsADiskette) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    // The letter passed to the host is the drive that B: stands for, so B: must be judged by what
    // A: is.
    Machine().Drives['B'] = {HostSwap::Diskette1440('A'), 1'000'000};
    EXPECT_TRUE(IsDisketteDrive('B'));
    EXPECT_FALSE(Prepare(40000, "B:DUV.SWP"));

    Machine().Drives['E'] = {HostSwap::FixedDisk('C'), 1'000'000};
    EXPECT_FALSE(IsDisketteDrive('E'));
}

TEST_F(SwapStoreTest, DrivesNamingEachOtherEndTheChase) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('B'), 1'000'000};
    Machine().Drives['B'] = {HostSwap::Diskette1440('A'), 1'000'000};
    // Neither drive ever stands for itself, so the chase must be cut off, and the answer is then
    // no.
    EXPECT_FALSE(IsDisketteDrive('A'));
}

// Z: stands for Y:, Y: for X:, and so on down to A:, a diskette.
TEST_F(SwapStoreTest, ADriveStandingForADriveThatStandsForADisketteIsADiskette) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('A'), 1'000'000};
    // This also replaces the fixed C: from SetUp. The chain passes through all 26 letters, so a
    // limit of fewer than 25 steps would wrongly let Z: through.
    for (char letter = 'B'; letter <= 'Z'; ++letter)
        Machine().Drives[letter] = {HostSwap::Diskette1440(char(letter - 1)), 1'000'000};
    EXPECT_TRUE(IsDisketteDrive('C')) << "two steps";
    EXPECT_TRUE(IsDisketteDrive('Z')) << "the longest chain without a ring: 25 steps";
    EXPECT_FALSE(Prepare(40000, "Z:DUV.SWP"));
    EXPECT_TRUE(Machine().Log.empty()) << "neither free space nor a file for a diskette";
}

TEST_F(SwapStoreTest, AChainRunningIntoARingEndsTheChase) {
    Machine().Drives['A'] = {HostSwap::Diskette1440('B'), 1'000'000};
    Machine().Drives['B'] = {HostSwap::Diskette1440('C'), 1'000'000};
    Machine().Drives['C'] = {HostSwap::Diskette1440('A'), 1'000'000};
    // D: leads into the ring but is not part of it, so the chase never comes back to where it
    // began. Comparing each drive with the first one would not end it.
    Machine().Drives['D'] = {HostSwap::Diskette1440('A'), 1'000'000};
    EXPECT_FALSE(IsDisketteDrive('A')) << "a ring of three";
    EXPECT_FALSE(IsDisketteDrive('D')) << "a step into the ring";
}

TEST_F(SwapStoreTest, NoStoreWithoutAName) {
    EXPECT_FALSE(Prepare(40000, ""));
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, RefusedCreateMakesNoStore) {
    Machine().CreateSucceeds = false;
    EXPECT_FALSE(Prepare(40000));
    EXPECT_NE(SwapState.Store, SwapStore::File);
}

TEST_F(SwapStoreTest, NothingToSwapMakesNoStore) {
    GiveEms(100);
    EXPECT_FALSE(Prepare(0));
    // Puts the heap top one paragraph below the boundary. EMS is available, yet a size of zero or
    // less must be turned away before anything is asked for.
    EXPECT_FALSE(Prepare(-16));
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, AHeldStoreIsNotReplaced) {
    GiveEms(100);
    ASSERT_TRUE(Prepare(40000));
    Machine().Log.clear();
    // False here does not mean that no store exists: the earlier one is still held, with its own
    // size, and must stay usable.
    EXPECT_FALSE(Prepare(80000));
    EXPECT_EQ(SwapState.Store, SwapStore::Ems);
    EXPECT_EQ(SwapState.SwapSize, 40000);
    EXPECT_TRUE(Machine().Log.empty());
}

TEST_F(SwapStoreTest, TheFileIsMadeInTheCurrentDirectoryOfItsDriveByItsFullName) {
    Machine().Directories['C'] = "C:\\WORK";
    ASSERT_TRUE(Prepare(40000));
    // Text is read up to its NUL here, so this also depends on the path being terminated.
    EXPECT_EQ(std::string(SwapState.SwapPath.Text), "C:\\WORK\\DUV.SWP");
}

TEST_F(SwapStoreTest, ATakenNameIsLeftAloneAndTheNextFreeOneMade) {
    Machine().Files = {"C:\\DUV.SWP", "C:\\DUV1.SWP"};
    ASSERT_TRUE(Prepare(40000));
    EXPECT_EQ(std::string(SwapState.SwapPath.Text), "C:\\DUV2.SWP");
    // A number is added to the base name until a create succeeds. Free space is asked for once,
    // not for each name.
    EXPECT_EQ(Machine().Log, (Log{"free-space 3", "create C:\\DUV.SWP", "create C:\\DUV1.SWP", "create C:\\DUV2.SWP"}));
}

TEST_F(SwapStoreTest, EveryNameTakenOrARefusalMakesNoStore) {
    Machine().Files.insert("C:\\DUV.SWP");
    // The plain name is the first candidate, so the numbered ones end at SwapFileCandidates - 1.
    for (int n = 1; n < SwapFileCandidates; ++n) Machine().Files.insert("C:\\DUV" + std::to_string(n) + ".SWP");
    EXPECT_FALSE(Prepare(40000));
    EXPECT_NE(SwapState.Store, SwapStore::File);

    // Empties the files and the log again, so that the second half sees just its own calls.
    SetUp();
    Machine().Files.insert("C:\\DUV.SWP");
    Machine().CreateSucceeds = false;
    EXPECT_FALSE(Prepare(40000));
    // DUV.SWP is taken, so DUV1.SWP is tried. That create is refused for another reason, and the
    // search stops there instead of going on to DUV2.SWP.
    EXPECT_EQ(Machine().Log, (Log{"free-space 3", "create C:\\DUV.SWP", "create C:\\DUV1.SWP"}))
        << "a refusal is not a taken name";
}

TEST_F(SwapStoreTest, LongNamesAreCutTo79Characters) {
    std::string name(100, 'N');
    ASSERT_TRUE(PrepareSwapStore(TopFor(40000), StringRef(name.data(), u16(name.size()))));
    // 79 characters and the NUL make 80, which puts the NUL at index 79.
    EXPECT_EQ(SwapState.SwapPath.Length, 80);
    EXPECT_EQ(SwapState.SwapPath.Text[79], '\0');
}

}  // namespace

namespace {

class XmsStoreTest : public SwapStoreTest {
protected:
    static void GiveXms(u16 freeKb) {
        Machine().XmsPresent = true;
        Machine().XmsFreeKb = freeKb;
    }
};

// Asked is the whole log expected, so a case also fails on a request too many or in the wrong
// order.
struct StoreOrderCase {
    const char* What;
    bool Ems;
    u16 EmsPages;
    bool Xms;
    u16 XmsKb;
    const char* Store;
    Log Asked;
};
class StoreOrderTest : public XmsStoreTest, public ::testing::WithParamInterface<StoreOrderCase> {};

TEST_P(StoreOrderTest, XmsComesBetweenEmsAndTheFile) {
    const StoreOrderCase& c = GetParam();
    if (c.Ems) GiveEms(c.EmsPages);
    if (c.Xms) GiveXms(c.XmsKb);
    ASSERT_TRUE(Prepare(40000)) << c.What;
    // Indexed by the value of SwapStore, so the names must stay in the order of its values.
    constexpr const char* StoreNames[] = {"none", "ems", "xms", "file"};
    EXPECT_STREQ(StoreNames[u8(SwapState.Store)], c.Store) << c.What;
    EXPECT_EQ(Machine().Log, c.Asked) << c.What;
    EXPECT_EQ(Machine().SwapMessages, std::string(c.Store) == "file" ? 1 : 0) << c.What;
}

// 40000 bytes are just over 39 KB, so 40 are asked for and 39 free are too few. Three EMS pages
// are needed, so two make Prepare move on to XMS.
INSTANTIATE_TEST_SUITE_P(
    XmsStoreTest, StoreOrderTest,
    ::testing::Values(
        StoreOrderCase{"EMS first", true, 100, true, 1000, "ems", {"ems-allocate 3", "messages 0"}},
        StoreOrderCase{"no EMS manager", false, 0, true, 1000, "xms", {"xms-allocate 40", "messages 0"}},
        StoreOrderCase{"too few EMS pages", true, 2, true, 1000, "xms",
                       {"ems-allocate 3", "xms-allocate 40", "messages 0"}},
        StoreOrderCase{"no XMS driver", false, 0, false, 0, "file", {"free-space 3", "create C:\\DUV.SWP"}},
        StoreOrderCase{"too little XMS", true, 2, true, 39, "file",
                       {"ems-allocate 3", "xms-allocate 40", "free-space 3", "create C:\\DUV.SWP"}}),
    [](const ::testing::TestParamInfo<StoreOrderCase>& info) { return CaseName(info.param.What); });

struct XmsKbCase {
    i32 SwapSize;
    u16 Kb;
};
class XmsBlockTest : public XmsStoreTest, public ::testing::WithParamInterface<XmsKbCase> {};

TEST_P(XmsBlockTest, IsTheRegionInWholeKb) {
    const XmsKbCase& c = GetParam();
    GiveXms(1000);
    ASSERT_TRUE(Prepare(c.SwapSize)) << c.SwapSize;
    EXPECT_EQ(Machine().Log.front(), "xms-allocate " + std::to_string(c.Kb)) << c.SwapSize;
    EXPECT_EQ(SwapState.XmsHandle, Machine().NextXmsHandle);
    EXPECT_EQ(SwapState.XmsEntry.Linear(), Machine().XmsEntry.Linear());
}

// Sizes round up to whole KB: 1024 bytes take 1, 1026 take 2, and 70000 (68.4 KB) take 69. The
// last two exceed 65535, so a size cut to 16 bits would show.
INSTANTIATE_TEST_SUITE_P(XmsStoreTest, XmsBlockTest,
                         ::testing::Values(XmsKbCase{2, 1}, XmsKbCase{1024, 1}, XmsKbCase{1026, 2},
                                           XmsKbCase{70000, 69}, XmsKbCase{131070, 128}),
                         [](const ::testing::TestParamInfo<XmsKbCase>& info) {
                             return NumberName(info.param.SwapSize) + "Bytes";
                         });

// The core makes these moves as they stand for the swap-out and turned round
// for the swap-in, so each must name the whole region and the store's start.
TEST_F(XmsStoreTest, TheXmsMoveCoversTheRegionFromItsParagraph) {
    const u16 region = u16(Machine().Boundary.Linear() >> 4);

    GiveXms(1000);
    ASSERT_TRUE(Prepare(70000));
    EXPECT_EQ(SwapState.RegionSegment, region);
    const XmsMoveBlock& xms = SwapState.Move.Xms;
    EXPECT_EQ(xms.Length, 70000u);
    EXPECT_EQ(xms.FromHandle, 0) << "conventional memory";
    // With handle 0, XMS reads the offset as a far address, segment in the high word. A region at
    // segment 0x2000 gives 0x20000000, not the linear 0x20000.
    EXPECT_EQ(xms.FromOffset, u32(region) << 16) << "a far address, region:0";
    EXPECT_EQ(xms.ToHandle, Machine().NextXmsHandle);
    EXPECT_EQ(xms.ToOffset, 0u);
}

TEST_F(XmsStoreTest, TheEmsMoveCoversTheRegionFromItsParagraph) {
    const u16 region = u16(Machine().Boundary.Linear() >> 4);

    GiveEms(100);
    ASSERT_TRUE(Prepare(70000));
    const EmsMoveRegion& ems = SwapState.Move.Ems;
    EXPECT_EQ(ems.Length, 70000u);
    EXPECT_EQ(ems.FromType, EmsConventional);
    EXPECT_EQ(ems.FromHandle, 0);
    EXPECT_EQ(ems.FromOffset, 0);
    EXPECT_EQ(ems.FromSegment, region);
    EXPECT_EQ(ems.ToType, EmsExpanded);
    EXPECT_EQ(ems.ToHandle, Machine().NextEmsHandle);
    EXPECT_EQ(ems.ToOffset, 0);
    // For expanded memory this field holds a logical page rather than a segment, so 0 is the start
    // of the allocated pages.
    EXPECT_EQ(ems.ToSegment, 0) << "logical page 0";
}

TEST_F(XmsStoreTest, AHeldXmsBlockIsNotReplaced) {
    GiveXms(1000);
    ASSERT_TRUE(Prepare(40000));
    Machine().Log.clear();
    // Even the same size is refused, since a second block would overwrite the handle of the first.
    EXPECT_FALSE(Prepare(40000));
    EXPECT_EQ(SwapState.Store, SwapStore::Xms);
    EXPECT_TRUE(Machine().Log.empty());
}

}  // namespace
