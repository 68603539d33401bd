/*
 * Checks how drive letters map to numbers, how a path is split into drive and rest, how a
 * directory change is planned from that, and how a drive and a directory are joined again. Drives
 * count from 0 for A in these tests, except in DriveNumber, which counts from 1.
 */
#include "runtime/drive_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

TEST(DriveIndex, TakesALetterInEitherCaseAndNothingElse) {
    // '@' and '[' are the neighbours of 'A' and 'Z', '`' and '{' those of 'a' and 'z', so a range
    // check that is off by one fails here.
    const std::pair<char, uint8_t> cases[] = {
        {'A', 0}, {'a', 0}, {'Z', 25}, {'z', 25}, {'q', 16}, {'@', NotADrive}, {'[', NotADrive},
        {'`', NotADrive}, {'{', NotADrive}, {'1', NotADrive}, {':', NotADrive}, {char(0x83), NotADrive}, {0, NotADrive},
    };
    for (const auto& [letter, drive] : cases) EXPECT_EQ(DriveIndex(letter), drive) << "letter " << int(uint8_t(letter));
    // The two calls use different bases: 'c' is number 3 counted from 1, while index 3 counted
    // from 0 is 'D'.
    EXPECT_EQ(DriveNumber('c'), 3);
    EXPECT_EQ(DriveLetter(3), 'D');
}

struct SplitCase {
    std::string path;
    bool namesDrive;
    bool driveValid;
    int drive;
    std::string rest;
};

TEST(SplitDrivePath, ADriveIsNamedOnlyByAColonInSecondPlace) {
    // The colon in second place decides NamesDrive, and the character before it decides
    // DriveValid. "1:\DUV" therefore names a drive that is not valid, and its rest is still
    // "\DUV"; ":\DUV" names none and stays whole.
    const SplitCase cases[] = {
        {"D:\\DUV", true, true, 3, "\\DUV"},
        {"d:\\DUV", true, true, 3, "\\DUV"},
        {"A:", true, true, 0, ""},
        {"z:\\", true, true, 25, "\\"},
        {"Q:\\X", true, true, 16, "\\X"},
        {"1:\\DUV", true, false, 0, "\\DUV"},
        {"::", true, false, 0, ""},
        {"\xC4:\\", true, false, 0, "\\"},
        {":\\DUV", false, false, 0, ":\\DUV"},
        {":", false, false, 0, ":"},
        {"\\DUV", false, false, 0, "\\DUV"},
        {"", false, false, 0, ""},
    };
    for (const auto& c : cases) {
        DrivePath split = SplitDrivePath(Ref(c.path));
        std::string what = "path \"" + c.path + "\"";
        EXPECT_EQ(split.NamesDrive, c.namesDrive) << what;
        EXPECT_EQ(split.DriveValid, c.driveValid) << what;
        // Drive is compared only for a valid drive; the 0 in the other rows is not an expectation.
        if (c.driveValid) {
            EXPECT_EQ(split.Drive, c.drive) << what;
        }
        EXPECT_EQ(Str(split.Rest), c.rest) << what;
    }
}

TEST(PlanDirectoryChange, SelectsTheDriveFirstAndChangesDirectoryOnlyBeyondIt) {
    struct Case {
        std::string dir;
        bool selects;
        uint8_t drive;
        bool changes;
    };
    // "C:SUB" selects drive 2 and then changes directory, "A:" only selects, and "C" without a
    // colon is an ordinary directory name. An invalid drive such as "1:\X" plans neither step, so
    // its rest is not applied to the current drive.
    const Case cases[] = {
        {"", false, 0, false},          {"C:\\SRC", true, 2, true}, {"d:\\src", true, 3, true},
        {"A:", true, 0, false},         {"z:", true, 25, false},    {"C:SUB", true, 2, true},
        {"\\SRC", false, 0, true},      {"SUB\\DIR", false, 0, true}, {"C", false, 0, true},
        {"1:\\X", false, 0, false},     {"@:", false, 0, false},    {"[:\\", false, 0, false},
    };
    for (const Case& c : cases) {
        DirectoryChange change = PlanDirectoryChange(Ref(c.dir));
        EXPECT_EQ(change.SelectsDrive, c.selects) << "\"" << c.dir << "\"";
        if (c.selects) {
            EXPECT_EQ(change.Drive, c.drive) << "\"" << c.dir << "\"";
        }
        EXPECT_EQ(change.ChangesDirectory, c.changes) << "\"" << c.dir << "\"";
    }
}

TEST(JoinDriveDirectory, IsLetterColonBackslashAndTheDirectoryAsDosReportsIt) {
    EXPECT_EQ(Str(JoinDriveDirectory(2, StringRef(""))), "C:\\");
    EXPECT_EQ(Str(JoinDriveDirectory(0, StringRef("TOOLS\\SUB"))), "A:\\TOOLS\\SUB");
    // DOS reports at most 64 characters: the whole name still fits.
    const std::string longest(64, 'X');
    // Three characters for the drive and root plus 64 make 67.
    EXPECT_EQ(Str(JoinDriveDirectory(25, Ref(longest))), "Z:\\" + longest);
}

}  // namespace
