/*
 * Checks the rules of the executor that need no machine: address and size arithmetic, swap file
 * names, drive classes and command lines. Inputs are plain values and results come back directly
 * or in a buffer of the caller's, so the tests share no state and can run in any order. Some of
 * the functions build on each other: FullSwapPath makes the path that SwapFileCandidate numbers,
 * ClassifyDrive gives the class that IsDisketteClass judges, and SplitCommand yields the program
 * and parameters that BuildExecStrings packs for DOS.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "executor/child_command.h"
#include "executor/drive_class.h"
#include "executor/swap_file_name.h"
#include "executor/swap_region.h"
#include "tests/unit/test_support.h"

namespace {

TEST(ExecutorRules, LinearDistanceCountsSegmentsAsParagraphs) {
    struct Case {
        FarAddress High, Low;
        i32 Expected;
    };
    // An address is its segment times 16 plus its offset, so 1000:0010 and 1001:0000 are the same
    // place and 0 apart. The result is signed, and it can pass 1 MB: FFFF:FFFF is FFFF0h + FFFFh =
    // 10FFEFh.
    const Case cases[] = {
        {{0x0000, 0x2000}, {0x0640, 0x1000}, 0x10000 - 0x0640},
        {{0x0640, 0x1000}, {0x0640, 0x1000}, 0},
        {{0x0010, 0x1000}, {0x0000, 0x1001}, 0},
        {{0x0640, 0x1000}, {0x0000, 0x2000}, -(0x10000 - 0x0640)},
        {{0xFFFF, 0xFFFF}, {0x0000, 0x0000}, 0x10FFEF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinearDistance(c.High, c.Low), c.Expected)
            << std::hex << c.High.Segment << ":" << c.High.Offset << " - " << c.Low.Segment << ":" << c.Low.Offset;
}

TEST(ExecutorRules, EmsPagesRoundUpToWholePages) {
    struct Case {
        i32 SwapSize;
        u16 Pages;
    };
    // A page has 16,384 bytes, and one byte more takes a second page. Rounding down would leave
    // the end of the region without a place in the store.
    const Case cases[] = {{1, 1}, {16384, 1}, {16385, 2}, {32768, 2}, {32769, 3}, {65536 * 16, 64}};
    for (const Case& c : cases) EXPECT_EQ(EmsPageCount(c.SwapSize), c.Pages) << "SwapSize " << c.SwapSize;
}

TEST(ExecutorRules, FreeBytesStayPositiveOnLargeDisks) {
    // Sectors per cluster times free clusters times bytes per sector: 4 * 1000 * 512 = 2,048,000.
    // If any of them is 0, so is the result.
    EXPECT_EQ(FreeBytes(4, 1000, 512), 2048000);
    EXPECT_EQ(FreeBytes(64, 0, 512), 0);
    EXPECT_EQ(FreeBytes(0, 1000, 512), 0);
    // 127 sectors of 512 bytes in 65,535 clusters: more than 2 GB.
    EXPECT_EQ(FreeBytes(127, 65535, 512), 0x7FFFFFFF);
    // 2,147,450,880 is 32,767 below the largest signed 32-bit value, so it comes back exact and is
    // not held at the limit.
    EXPECT_EQ(FreeBytes(64, 65535, 512), 64 * 65535 * 512);
}

TEST(ExecutorRules, SwapFileDriveComesFromALeadingLetterElseTheCurrentDrive) {
    struct Case {
        const char* Name;
        u8 Current;
        char Letter;
    };
    // A colon in second place makes the first character the drive, in upper case and without a
    // check that it is a letter, as "1:" shows. Otherwise the current drive counts, with 0 for A,
    // so 2 gives C.
    const Case cases[] = {
        {"DUV.SWP", 0, 'A'},       {"DUV.SWP", 2, 'C'},     {"c:DUV.SWP", 0, 'C'},
        {"d:\\TMP\\DUV.SWP", 2, 'D'}, {"\\DUV.SWP", 3, 'D'}, {"1:DUV.SWP", 2, '1'},
        {":DUV.SWP", 2, 'C'},      {"AB:DUV.SWP", 0, 'A'}, {"", 1, 'B'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwapDriveLetter(StringRef::FromZeroTerminated(c.Name), c.Current), c.Letter)
            << c.Name << " on drive " << int(c.Current);
}

TEST(ExecutorRules, TheSwapFileGetsItsDriveAndDirectoryWhenItIsMade) {
    struct Case {
        const char* Name;
        const char* Directory;
        const char* Path;
    };
    // The directory already carries the drive, so a drive in the name is dropped and not written
    // twice. A name that starts with a backslash keeps only the directory's drive: \TMP\DUV.SWP
    // with D:\X gives D:\TMP\DUV.SWP. A root directory gets no second backslash, and the case of
    // the name is kept.
    const Case cases[] = {
        {"DUV.SWP", "C:\\", "C:\\DUV.SWP"},
        {"DUV.SWP", "C:\\WORK\\SRC", "C:\\WORK\\SRC\\DUV.SWP"},
        {"D:DUV.SWP", "D:\\SUB", "D:\\SUB\\DUV.SWP"},
        {"tmp\\duv.swp", "E:\\", "E:\\tmp\\duv.swp"},
        {"\\TMP\\DUV.SWP", "D:\\X", "D:\\TMP\\DUV.SWP"},
        {"C:\\TMP\\DUV.SWP", "C:\\X", "C:\\TMP\\DUV.SWP"},
    };
    for (const Case& c : cases) {
        DosPathName path;
        FullSwapPath(StringRef::FromZeroTerminated(c.Name), StringRef::FromZeroTerminated(c.Directory), path);
        EXPECT_EQ(Str(path), c.Path) << c.Name << " in " << c.Directory;
    }
    // A name that is only a drive: nothing past it is read, whatever lies there.
    const char driveThenMore[] = "C:\\";
    DosPathName onDrive;
    FullSwapPath(StringRef(driveThenMore, 2), StringRef("D:\\SUB"), onDrive);
    // If the backslash past the two characters were read, the name would count as one from the
    // root, and SUB would be lost.
    EXPECT_EQ(Str(onDrive), "D:\\SUB\\");
    // 75 characters of directory, a backslash and 7 of name make 83, more than DosPathMax.
    std::string deep = "C:\\" + std::string(72, 'D');
    DosPathName path;
    FullSwapPath(StringRef("DUV.SWP"), Ref(deep), path);
    EXPECT_EQ(path.Length, DosPathMax) << "cut, never longer";
}

TEST(ExecutorRules, ATakenSwapFileNameGivesWayToANumberedOne) {
    struct Case {
        const char* Path;
        u8 N;
        const char* Candidate;
    };
    // Number 0 leaves the path as it is. Other numbers go before the extension, and the name gives
    // up letters to stay within 8: LONGNAME becomes LONGNAM7 or LONGNA99. The dot in the directory
    // A.B does not count as the start of an extension, so SWAP becomes SWAP3.
    const Case cases[] = {
        {"C:\\W\\DUV.SWP", 0, "C:\\W\\DUV.SWP"},    {"C:\\W\\DUV.SWP", 1, "C:\\W\\DUV1.SWP"},
        {"C:\\DUV.SWP", 42, "C:\\DUV42.SWP"},       {"C:\\LONGNAME.SWP", 7, "C:\\LONGNAM7.SWP"},
        {"C:\\LONGNAME.SWP", 99, "C:\\LONGNA99.SWP"}, {"C:\\A.B\\SWAP", 3, "C:\\A.B\\SWAP3"},
        {"D:X.S", 1, "D:X1.S"},
    };
    for (const Case& c : cases) {
        DosPathText candidate;
        SwapFileCandidate(StringRef::FromZeroTerminated(c.Path), c.N, candidate);
        // The length includes the NUL, hence the one added to the text expected.
        EXPECT_EQ(Str(candidate), std::string(c.Candidate) + '\0') << c.Path << " " << int(c.N);
    }
    DosPathText longest;
    SwapFileCandidate(Ref("C:\\" + std::string(70, 'D') + "\\DUV.SWP"), 42, longest);
    EXPECT_EQ(longest.Length, DosPathMax + 1);
    EXPECT_EQ(longest.Text[DosPathMax], '\0') << "a NUL ends even the longest";
}

// Makes the facts of a drive DOS knows, with sectors of 512 bytes. The number counts from 0 for A.
// Medium and Remote keep their defaults, as if DOS had not been asked about them.
DriveFacts Drive(u8 number, u8 media, u8 fats, u16 highestCluster, u8 fatSectors) {
    DriveFacts facts;
    facts.Known = true;
    facts.Media = media;
    facts.Block.Drive = number;
    facts.Block.BytesPerSector = 512;
    facts.Block.FatCount = fats;
    facts.Block.HighestCluster = highestCluster;
    facts.Block.SectorsPerFat = fatSectors;
    return facts;
}

TEST(ExecutorRules, DriveClassesFollowTheMediaByteAndTheParameterBlock) {
    using enum DriveClass;
    constexpr Dos::Version Dos5{5, 0};
    struct Case {
        const char* What;
        char Letter;
        DriveFacts Facts;
        DriveClass Class;
        char RealLetter;
    };
    // The media byte alone does not settle the class: F9h is a 720 KB or a 1.2 MB diskette, and
    // the numbers in the block decide. A single FAT outweighs the media byte. If the block names
    // another drive than the letter does, as for B: on a machine with one diskette drive, the
    // class is OtherDrive and RealLetter is the drive that serves it. The bracket is the character
    // right after Z and tests that end of the range.
    const Case cases[] = {
        {"360 KB diskette", 'A', Drive(0, 0xFD, 2, 355, 2), Diskette360, 'A'},
        {"720 KB diskette", 'B', Drive(1, 0xF9, 2, 714, 3), Diskette720, 'B'},
        {"720 KB diskette, other count", 'a', Drive(0, 0xF9, 2, 1423, 3), Diskette720, 'a'},
        {"1.2 MB diskette", 'A', Drive(0, 0xF9, 2, 2372, 7), Diskette1200, 'A'},
        {"1.44 MB diskette", 'A', Drive(0, 0xF0, 2, 2848, 9), Diskette1440, 'A'},
        {"320 KB diskette", 'A', Drive(0, 0xFF, 2, 316, 1), OtherDiskette, 'A'},
        {"160 KB diskette", 'A', Drive(0, 0xFE, 2, 314, 1), OtherDiskette, 'A'},
        {"media FDh, long FAT", 'A', Drive(0, 0xFD, 2, 355, 3), MediaFdLongFat, 'A'},
        {"fixed disk", 'C', Drive(2, 0xF8, 2, 41000, 160), FixedDisk, 'C'},
        {"RAM disk with one FAT", 'D', Drive(3, 0xF8, 1, 500, 2), SingleFat, 'D'},
        {"diskette with one FAT", 'A', Drive(0, 0xF0, 1, 2848, 9), SingleFat, 'A'},
        {"B: served by A:", 'B', Drive(0, 0xF0, 2, 2848, 9), OtherDrive, 'A'},
        {"2.88 MB diskette", 'A', Drive(0, 0xF0, 2, 2863, 9), Other, 'A'},
        {"media FAh", 'E', Drive(4, 0xFA, 2, 1000, 2), OtherDiskette, 'E'},
        {"media EDh", 'E', Drive(4, 0xED, 2, 1000, 2), Other, 'E'},
        {"unknown drive", 'Q', DriveFacts{}, NoDrive, 'Q'},
        {"not a letter", '1', Drive(0, 0xF8, 2, 41000, 160), NoDrive, '1'},
        {"not a letter", '[', Drive(0, 0xF8, 2, 41000, 160), NoDrive, '['},
    };
    for (const Case& c : cases) {
        DriveClassResult r = ClassifyDrive(c.Letter, c.Facts, Dos5);
        EXPECT_EQ(r.Class, c.Class) << c.What << " (" << c.Letter << ":)";
        EXPECT_EQ(r.RealLetter, c.RealLetter) << c.What << " (" << c.Letter << ":)";
    }
}

// Adds DOS's own answers to the facts. They come in by value, so the result of Drive can be
// wrapped directly in the table.
DriveFacts Asked(DriveFacts facts, DriveMedium medium, bool remote = false) {
    facts.Medium = medium;
    facts.Remote = remote;
    return facts;
}

TEST(ExecutorRules, DosSaysFirstWhetherADriveIsRemovableOrRemoteAndTheBlockAddsWhichDiskette) {
    using enum DriveClass;
    using enum DriveMedium;
    constexpr Dos::Version Dos5{5, 0};
    struct Case {
        const char* What;
        char Letter;
        DriveFacts Facts;
        DriveClass Class;
    };
    // The letter is checked first. A removable drive is a diskette even with an empty block or
    // media F8h, and a sound block only says which kind. Removable outweighs remote, and remote
    // outweighs the block, so drive N with the numbers of a 1.44 MB diskette is Other. A fixed
    // answer does not overrule a diskette's block.
    const Case cases[] = {
        {"1.44 MB with an invented cluster count", 'A', Asked(Drive(0, 0xF0, 2, 3597, 9), Removable), OtherDiskette},
        {"diskette whose block is empty", 'A', Asked(Drive(0, 0xF0, 2, 0, 0), Removable), OtherDiskette},
        {"diskette with no block at all", 'A', Asked(DriveFacts{}, Removable), OtherDiskette},
        {"removable disk with media F8h", 'D', Asked(Drive(3, 0xF8, 2, 41000, 160), Removable), OtherDiskette},
        {"removable and remote", 'E', Asked(DriveFacts{}, Removable, true), OtherDiskette},
        {"removable 1.44 MB with a real block", 'A', Asked(Drive(0, 0xF0, 2, 2848, 9), Removable), Diskette1440},
        {"removable 360 KB", 'B', Asked(Drive(1, 0xFD, 2, 355, 2), Removable), Diskette360},
        {"fixed disk", 'C', Asked(Drive(2, 0xF8, 2, 41000, 160), Fixed), FixedDisk},
        {"fixed, with a diskette's block", 'A', Asked(Drive(0, 0xF0, 2, 2848, 9), Fixed), Diskette1440},
        {"network drive", 'N', Asked(DriveFacts{}, Unknown, true), Other},
        {"network drive with a diskette's block", 'N', Asked(Drive(13, 0xF0, 2, 2848, 9), Fixed, true), Other},
        {"not a letter", '1', Asked(DriveFacts{}, Removable), NoDrive},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDrive(c.Letter, c.Facts, Dos5).Class, c.Class) << c.What << " (" << c.Letter << ":)";
}

TEST(ExecutorRules, DosFourTakesAnUnknownMediaByteFromTheParameterBlock) {
    // The two media bytes disagree on purpose: FFh reads as a diskette and F8h as a fixed disk, so
    // the class tells which one was used. Only version 4 turns to the second.
    DriveFacts facts = Drive(2, 0xFF, 2, 41000, 160);
    facts.Block.Dos4Media = 0xF8;
    EXPECT_EQ(ClassifyDrive('C', facts, Dos::Version{4, 1}).Class, DriveClass::FixedDisk);
    EXPECT_EQ(ClassifyDrive('C', facts, Dos::Version{5, 0}).Class, DriveClass::OtherDiskette);
    EXPECT_EQ(ClassifyDrive('C', facts, Dos::Version{3, 30}).Class, DriveClass::OtherDiskette);
}

TEST(ExecutorRules, OnlyTheDisketteClassesKeepTheSwapFileOff) {
    using enum DriveClass;
    // The two lists together name each class these tests use. NoDrive gives false as well, so a
    // false answer does not mean that the drive exists.
    for (DriveClass c : {Diskette360, Diskette720, Diskette1200, Diskette1440, OtherDiskette})
        EXPECT_TRUE(IsDisketteClass(c)) << "class " << int(c);
    for (DriveClass c : {MediaFdLongFat, FixedDisk, SingleFat, OtherDrive, Other, NoDrive})
        EXPECT_FALSE(IsDisketteClass(c)) << "class " << int(c);
}

TEST(ExecutorRules, CommandSplitsIntoProgramAndTail) {
    struct Case {
        std::string Command;
        RunVia Via;
        std::string Program, Params;
    };
    const std::string comspec = "Z:\\COMMAND.COM";
    const std::string longCommand(255, 'x');
    // The first blank ends the program and stays with the parameters, so a leading blank gives an
    // empty program. Both buffers hold 127 characters: "/C " leaves 124 for the command, and the
    // blank before the q's leaves 126. SplitCommand cuts without a word, so a caller that wants to
    // refuse long commands must check the length itself.
    const Case cases[] = {
        {"TC.EXE HELLO.C /M", RunVia::Program, "TC.EXE", " HELLO.C /M"},
        {"TC.EXE", RunVia::Program, "TC.EXE", ""},
        {"TC.EXE ", RunVia::Program, "TC.EXE", " "},
        {"TC  A", RunVia::Program, "TC", "  A"},
        {" TC.EXE", RunVia::Program, "", " TC.EXE"},
        {"", RunVia::Program, comspec, ""},
        {"", RunVia::Interpreter, comspec, ""},
        {"DIR /W", RunVia::Interpreter, comspec, "/C DIR /W"},
        {longCommand, RunVia::Interpreter, comspec, "/C " + longCommand.substr(0, 124)},
        {std::string(200, 'p'), RunVia::Program, std::string(127, 'p'), ""},
        {"P " + std::string(200, 'q'), RunVia::Program, "P", " " + std::string(126, 'q')},
    };
    for (const Case& c : cases) {
        ChildCommand child;
        SplitCommand(Ref(c.Command), c.Via, Ref(comspec), child);
        EXPECT_EQ(Str(child.Program), c.Program) << "command '" << c.Command << "' via " << int(c.Via);
        EXPECT_EQ(Str(child.Params), c.Params) << "command '" << c.Command << "' via " << int(c.Via);
    }
}

TEST(ExecutorRules, BatchFilesRunThroughTheInterpreter) {
    struct Case {
        std::string Command;
        std::string Program, Params;
    };
    const std::string comspec = "Z:\\COMMAND.COM";
    // The extension is compared without regard to case and only at the end of the program part. A
    // .BAT in a directory or in an argument does not count, nor does BAT without its dot or a
    // longer extension such as .BATCH.
    const Case cases[] = {
        {"C:\\TOOLS\\CC.BAT HELLO.C /O", comspec, "/C C:\\TOOLS\\CC.BAT HELLO.C /O"},
        {"build.bat", comspec, "/C build.bat"},
        {"X.Bat ", comspec, "/C X.Bat "},
        {"BAT", "BAT", ""},
        {".BAT", comspec, "/C .BAT"},
        {"X.BATCH A", "X.BATCH", " A"},
        {"C:\\A.BAT\\Y.EXE A.BAT", "C:\\A.BAT\\Y.EXE", " A.BAT"},
        {"X.BA", "X.BA", ""},
    };
    for (const Case& c : cases) {
        ChildCommand child;
        SplitCommand(Ref(c.Command), RunVia::Program, Ref(comspec), child);
        EXPECT_EQ(Str(child.Program), c.Program) << "command '" << c.Command << "'";
        EXPECT_EQ(Str(child.Params), c.Params) << "command '" << c.Command << "'";
    }
}

TEST(ExecutorRules, CommandWithoutComspecLeavesTheProgramEmpty) {
    ChildCommand child;
    // The parameters are built even though there is no program to take them; the empty name is
    // left for the load to refuse.
    SplitCommand(StringRef("DIR"), RunVia::Interpreter, StringRef(), child);
    EXPECT_EQ(Str(child.Program), "");
    EXPECT_EQ(Str(child.Params), "/C DIR");
}

std::string Tail(const ExecStrings& s) {
    return std::string(s.Tail.Text, s.Tail.Length);
}

TEST(ExecutorRules, ExecStringsAreCutToWhatDosTakes) {
    struct Case {
        std::string Program, Params;
        std::string Path, TailText;
    };
    // The path keeps 63 characters and a NUL, the tail 126 characters and its end mark. Both are
    // cut at the end: 70 letters become 63, and 127 become 126.
    const Case cases[] = {
        {"TC.EXE", " A B", "TC.EXE", " A B"},
        {std::string(70, 'p'), "", std::string(63, 'p'), ""},
        {std::string(63, 'p'), std::string(126, 't'), std::string(63, 'p'), std::string(126, 't')},
        {"", std::string(127, 't'), "", std::string(126, 't')},
    };
    for (const Case& c : cases) {
        ExecStrings s;
        // Fills the buffers with a pattern, so a missing NUL or end mark shows up instead of being
        // hidden by memory that happens to be zero.
        std::memset(&s, 0xAA, sizeof s);
        BuildExecStrings(Ref(c.Program), Ref(c.Params), s);
        std::string what = "program of " + std::to_string(c.Program.size()) + ", params of " +
                           std::to_string(c.Params.size());
        EXPECT_EQ(std::string(s.ProgramPath), c.Path) << what;
        EXPECT_EQ(Tail(s), c.TailText) << what;
        // The end mark lies just behind the text and is not counted in Length; with 126 characters
        // it stands at index 126.
        EXPECT_EQ(s.Tail.Text[s.Tail.Length], CommandTailEnd) << what;
    }
}

TEST(ExecutorRules, EmptyParamsGiveAnEmptyTailForBothFcbs) {
    ExecStrings s;
    std::memset(&s, 0xAA, sizeof s);
    BuildExecStrings(StringRef("X.EXE"), StringRef(), s);
    EXPECT_EQ(s.Tail.Length, 0);
    EXPECT_EQ(s.Tail.Text[0], CommandTailEnd);
    // The core copies whole buffers; nothing of the caller's stack goes with them.
    for (size_t i = 1; i < sizeof s.Tail.Text; ++i) EXPECT_EQ(s.Tail.Text[i], 0) << "tail byte " << i + 1;
    // The name X.EXE takes bytes 0 to 4, so its NUL and the unused rest begin at 5.
    for (size_t i = 5; i < sizeof s.ProgramPath; ++i) EXPECT_EQ(s.ProgramPath[i], 0) << "path byte " << i;
}

}  // namespace
