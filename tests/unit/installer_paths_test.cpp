/*
 * Checks the strings and the disk arithmetic the installer works with: the source directory, the
 * target drive and directory made from typed answers, the directory levels to create, the room a
 * file takes, and the copy command with its DOS command tail. The tests are independent of each
 * other and touch no disk; most run a table of inputs against exact results.
 */
#include "installer/install_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/drive_path.h"
#include "tests/unit/test_support.h"

namespace {

struct SourceCase {
    char drive;
    std::string current;
    std::string expected;
};

TEST(InstallSource, IsDriveColonBackslashPathAndAlwaysEndsInOneBackslash) {
    // A directory that already ends in a backslash gets no second one. The 64 characters of the
    // last case grow to 68 with drive, colon and the two backslashes.
    const SourceCase cases[] = {
        {'A', "", "A:\\"},
        {'C', "DIST", "C:\\DIST\\"},
        {'C', "TOOLS\\DUV", "C:\\TOOLS\\DUV\\"},
        {'D', "ODD\\", "D:\\ODD\\"},
        {'C', std::string(64, 'X'), "C:\\" + std::string(64, 'X') + "\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(MakeInstallSource(JoinDriveDirectory(DriveIndex(c.drive), Ref(c.current)))), c.expected)
            << "drive " << c.drive << " directory \"" << c.current << "\"";
}

struct AnswerCase {
    std::string answer;
    std::string expected;
};

TEST(TargetDrive, IsTheFirstCharacterAsTypedAndAColon) {
    // The answer is neither trimmed nor changed in case, so a leading space becomes the drive
    // letter, and an empty answer leaves the colon alone.
    const AnswerCase cases[] = {
        {"D", "D:"},
        {"d", "d:"},
        {"D:\\APPS", "D:"},
        {"", ":"},
        {"1", "1:"},
        {" E", " :"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(MakeTargetDrive(Ref(c.answer))), c.expected) << "answer \"" << c.answer << "\"";
}

TEST(TargetDir, GetsOneLeadingBackslashAndLosesOneTrailingOne) {
    // Only one backslash is taken off the end, so an answer ending in two keeps one. An empty
    // result gets no leading backslash: a lone backslash, the root, becomes the empty string. The
    // 126 letters check that a long answer is not cut when the leading backslash makes it 127.
    const AnswerCase cases[] = {
        {"DUV", "\\DUV"},
        {"\\DUV", "\\DUV"},
        {"TOOLS\\DUV\\", "\\TOOLS\\DUV"},
        {"\\TOOLS\\DUV", "\\TOOLS\\DUV"},
        {"", ""},
        {"\\", ""},
        {"\\\\", "\\"},
        {"DUV\\\\", "\\DUV\\"},
        {"\\\\SERVER", "\\\\SERVER"},
        {std::string(126, 'A'), "\\" + std::string(126, 'A')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(MakeTargetDir(Ref(c.answer))), c.expected) << "answer \"" << c.answer << "\"";
}

TEST(TargetDir, IsMadeLevelByLevelFromTheTop) {
    struct Case {
        std::string dir;
        std::vector<std::string> levels;
    };
    // A level ends just before the next backslash, or at the end of the text. A trailing backslash
    // therefore adds a level of its own, and a doubled one at the start makes the first level a
    // lone backslash.
    const Case cases[] = {
        {"", {}},
        {"\\DUV", {"\\DUV"}},
        {"\\DUV\\SUB\\DEEP", {"\\DUV", "\\DUV\\SUB", "\\DUV\\SUB\\DEEP"}},
        {"\\DUV\\", {"\\DUV", "\\DUV\\"}},
        {"\\\\SERVER", {"\\", "\\\\SERVER"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> levels;
        // Levels count from 1; an empty directory has none, so the loop does not run.
        for (u8 level = 1; level <= DirectoryLevels(Ref(c.dir)); ++level)
            levels.push_back(Str(DirectoryLevel(Ref(c.dir), level)));
        EXPECT_EQ(levels, c.levels) << "directory \"" << c.dir << "\"";
    }
}

TEST(TargetDisk, AFileTakesWholeClusters) {
    struct Case {
        u32 size;
        u16 sectorsPerCluster, freeClusters, bytesPerSector;
        bool fits;
    };
    // Sizes round up to clusters: 1025 bytes need two clusters of 2 * 512, and one is free. 65535
    // clusters of 32768 bytes are filled exactly. Rounding up 0xFFFFFFFF by adding to it would
    // wrap to a small number and seem to fit. With 0 sectors per cluster the answer is false
    // rather than a division by zero.
    const Case cases[] = {
        {0, 1, 0, 512, true},
        {1, 1, 0, 512, false},
        {512, 1, 1, 512, true},
        {513, 1, 1, 512, false},
        {1024, 2, 1, 512, true},
        {1025, 2, 1, 512, false},
        {65535u * 32768, 64, 65535, 512, true},
        {0xFFFFFFFF, 64, 65535, 512, false},
        {100, 0, 10, 512, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsOnDisk(c.size, c.sectorsPerCluster, c.freeClusters, c.bytesPerSector), c.fits)
            << c.size << " bytes, " << c.freeClusters << " clusters of " << c.sectorsPerCluster << " sectors";
}

TEST(CopyCommand, NamesTheSourceWithAllFilesAndNoDestination) {
    EXPECT_EQ(Str(MakeCopyCommand(StringRef("A:\\"))), "/c copy A:\\*.*");
    EXPECT_EQ(Str(MakeCopyCommand(StringRef("C:\\DIST\\"))), "/c copy C:\\DIST\\*.*");
}

TEST(CommandTail, CarriesLengthTextAndACarriageReturnOutsideTheLength) {
    CommandTail tail = MakeCommandTail(StringRef("/c copy C:\\*.*"));
    EXPECT_EQ(tail.Length, 14);
    EXPECT_EQ(std::string(tail.Text, tail.Length), "/c copy C:\\*.*");
    EXPECT_EQ(tail.Text[14], '\r');
}

TEST(CommandTail, TextPastTheDosLimitIsCutAndStillEndsInCarriageReturn) {
    // 126 characters, the length byte and the carriage return fill the 128 bytes DOS keeps for a
    // command tail.
    std::string longest(126, 'x');
    CommandTail full = MakeCommandTail(Ref(longest));
    EXPECT_EQ(full.Length, 126);
    EXPECT_EQ(full.Text[126], '\r');

    std::string over = longest + "yyyy";
    CommandTail cut = MakeCommandTail(Ref(over));
    EXPECT_EQ(cut.Length, 126);
    EXPECT_EQ(std::string(cut.Text, cut.Length), longest);
    EXPECT_EQ(cut.Text[126], '\r');
}

}  // namespace
