#include "config/file_save.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/file_store_host.h"
#include "tests/unit/test_support.h"

namespace {

using HostFileStore::FullDisk;

const std::string File = "C:\\DUV_PAS.CFG";
const std::string Scratch = "C:\\DUV_PAS.$$$";
const std::string Old = "old text\r\n";

class SaveFileWholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostFileStore::Reset();
        Disk().Files[File] = Old;
    }
    static HostFileStore::Disk& Disk() { return HostFileStore::Get(); }
    static Dos::Error Save(const std::string& bytes) {
        return SaveFileWhole(DosPathName(StringRef(File.data(), u16(File.size()))),
                             StringRef(bytes.data(), u16(bytes.size())))
            .ErrorCode();
    }
    // The disk holds the old file alone, as it was.
    static void ExpectUntouched() {
        EXPECT_EQ(Disk().Files.size(), 1u);
        EXPECT_EQ(Disk().Files[File], Old);
    }
};

TEST_F(SaveFileWholeTest, AGoodSaveReplacesTheFileAfterReadingItBackAndLeavesNoScratchFile) {
    for (const std::string& bytes : {std::string("new\r\n"), std::string(), std::string(1000, 'x')}) {
        SetUp();
        EXPECT_EQ(Save(bytes), Dos::NoError) << bytes.size();
        EXPECT_EQ(Disk().Files.size(), 1u) << bytes.size();
        EXPECT_EQ(Disk().Files[File], bytes);
    }
    EXPECT_EQ(Disk().Log, (std::vector<std::string>{"create " + Scratch, "write 1000", "close " + Scratch,
                                                    "open " + Scratch, "close " + Scratch, "delete " + File,
                                                    "rename " + Scratch + " " + File}));
}

TEST_F(SaveFileWholeTest, AFirstSaveDeletesNothing) {
    Disk().Files.clear();
    EXPECT_EQ(Save("new\r\n"), Dos::NoError);
    EXPECT_EQ(Disk().Files[File], "new\r\n");
    for (const std::string& step : Disk().Log) EXPECT_NE(step.rfind("delete", 0), 0u) << step;
}

// A drive that says it lacks the room is full before anything is written;
// one with room to the byte is not.
TEST_F(SaveFileWholeTest, ADriveThatSaysItLacksTheRoomIsFullAndNothingIsWritten) {
    for (uint32_t free : {0u, 27u, 28u}) {
        SetUp();
        Disk().Free = free;
        Disk().WhenFull = FullDisk::FullCount;
        bool fits = free == 28;
        EXPECT_EQ(Save(std::string(28, 'a')), fits ? Dos::NoError : Dos::Error::DiskFull) << free;
        EXPECT_EQ(Disk().Files[File], fits ? std::string(28, 'a') : Old) << free;
        if (!fits) {
            EXPECT_TRUE(Disk().Log.empty()) << free;
        }
    }
}

// However the disk answers the write that does not fit, when its free space
// did not tell, the file that reads back is not what was meant: disk full,
// and nothing changed.
TEST_F(SaveFileWholeTest, AFullDiskIsDiskFullHoweverItAnswersTheWrite) {
    for (FullDisk answer : {FullDisk::ShortCount, FullDisk::FullCount, FullDisk::FullCountNoData}) {
        for (uint32_t free : {0u, 27u}) {
            SetUp();
            Disk().TellsFree = false;
            Disk().Free = free;
            Disk().WhenFull = answer;
            EXPECT_EQ(Save(std::string(28, 'a')), Dos::Error::DiskFull) << int(answer) << " free " << free;
            ExpectUntouched();
        }
    }
}

// The boundary: a file that is exactly what was written passes, one byte
// short or over does not, also across the pieces the check reads.
TEST_F(SaveFileWholeTest, TheReadBackMustMatchByteForByteAndInLength) {
    struct Case {
        std::string Written;
        uint32_t Free;
        FullDisk Answer;
        Dos::Error Expected;
    };
    const std::string piece(128, 'p'), morePiece(129, 'p');
    for (const Case& c : {Case{piece, 128, FullDisk::FullCountNoData, Dos::NoError},
                          Case{piece, 127, FullDisk::FullCountNoData, Dos::Error::DiskFull},
                          Case{morePiece, 129, FullDisk::FullCountNoData, Dos::NoError},
                          Case{morePiece, 128, FullDisk::FullCountNoData, Dos::Error::DiskFull},
                          Case{morePiece, 128, FullDisk::FullCount, Dos::Error::DiskFull},
                          Case{std::string(1, 'z'), 0, FullDisk::FullCount, Dos::Error::DiskFull}}) {
        SetUp();
        Disk().TellsFree = false;
        Disk().Free = c.Free;
        Disk().WhenFull = c.Answer;
        EXPECT_EQ(Save(c.Written), c.Expected) << c.Written.size() << " free " << c.Free;
        EXPECT_EQ(Disk().Files[File], c.Expected == Dos::NoError ? c.Written : Old);
        EXPECT_EQ(Disk().Files.count(Scratch), 0u);
    }
}

// A scratch file that keeps bytes of an earlier one past the new end (a
// create that did not empty it) reads back longer: not saved. One of the
// same length is.
TEST_F(SaveFileWholeTest, ALongerReadBackIsNotSaved) {
    for (auto [stale, saved] : {std::pair{"stale", false}, std::pair{"sta", true}, std::pair{"", true}}) {
        SetUp();
        Disk().CreateEmpties = false;
        Disk().Files[Scratch] = stale;
        EXPECT_EQ(Save("new"), saved ? Dos::NoError : Dos::Error::DiskFull) << stale;
        EXPECT_EQ(Disk().Files[File], saved ? "new" : Old) << stale;
        EXPECT_EQ(Disk().Files.count(Scratch), 0u) << stale;
    }
}

// Each step's error is the save's result; up to the delete of the old file
// the disk is as it was, after it the new text waits in the scratch file.
TEST_F(SaveFileWholeTest, EachStepsErrorIsReportedAndTheOldFileKeptUntilItIsDeleted) {
    struct Case {
        const char* Step;
        bool OldKept;
    };
    for (const Case& c : {Case{"create", true}, Case{"write", true}, Case{"close", true}, Case{"open", true},
                          Case{"read", true}, Case{"delete", true}, Case{"rename", false}}) {
        SetUp();
        Disk().Fails[c.Step] = Dos::Error::AccessDenied;
        EXPECT_EQ(Save("new\r\n"), Dos::Error::AccessDenied) << c.Step;
        if (c.OldKept) {
            ExpectUntouched();
        } else {
            EXPECT_EQ(Disk().Files.count(File), 0u) << c.Step;
            EXPECT_EQ(Disk().Files[Scratch], "new\r\n") << c.Step;
        }
    }
}

// Whole clusters: a file of one byte more than a cluster takes two.
TEST(FreeClustersHold, CountsWholeClusters) {
    struct Case {
        Dos::DiskSpace Space;
        u16 Bytes;
        bool Holds;
    };
    for (const Case& c : {Case{{2, 0, 512}, 0, true}, Case{{2, 0, 512}, 1, false}, Case{{2, 1, 512}, 1024, true},
                          Case{{2, 1, 512}, 1025, false}, Case{{2, 2, 512}, 1025, true},
                          Case{{0, 0, 512}, 100, true}, Case{{64, 1, 512}, 32768, true}})
        EXPECT_EQ(FreeClustersHold(c.Space, c.Bytes), c.Holds)
            << c.Space.SectorsPerCluster << "x" << c.Space.BytesPerSector << " free " << c.Space.AvailableClusters
            << " bytes " << c.Bytes;
}

TEST(ScratchName, TakesTheExtensionDollarsWhateverTheExtension) {
    for (auto [file, scratch] : {std::pair{"C:\\DUVRECNT.LST", "C:\\DUVRECNT.$$$"}, std::pair{"A:\\X.C", "A:\\X.$$$"},
                                 std::pair{"C:\\A.B\\NOEXT", "C:\\A.B\\NOEXT.$$$"}, std::pair{"DUV_C.CFG", "DUV_C.$$$"}})
        EXPECT_EQ(Str(ScratchName(DosPathName(StringRef::FromZeroTerminated(file)))), scratch) << file;
}

TEST(NotSavedNotice, NamesTheFileAndTheReason) {
    EXPECT_EQ(Str(NotSavedNotice(StringRef("DUVRECNT.LST"), Dos::Error::DiskFull)),
              " Cannot save DUVRECNT.LST: disk full! Press Any Key. ");
}

}  // namespace
