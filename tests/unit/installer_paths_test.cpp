/*
 * Checks how the installer builds its DOS strings from a current directory and typed answers.
 * Sources and targets are formed by separate functions with different backslash rules, and the
 * copy command made from a source is finally packed as a command tail with a length and a carriage
 * return.
 */
#include "installer/install_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/drive_path.h"
#include "tests/unit/test_support.h"

namespace {

struct SourceCase {
    char drive;
    std::string current;
    std::string expected;
};

TEST(InstallSource, IsDriveColonBackslashPathAndAlwaysEndsInOneBackslash) {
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
    // The character is neither checked nor changed in case: an empty answer leaves just the colon,
    // and a leading space is kept.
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
    // One backslash at most is touched at either end. A lone backslash counts as the leading one
    // and is then removed as the trailing one, giving an empty result; two of them leave one.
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

TEST(CopyCommand, NamesTheSourceWithAllFilesAndNoDestination) {
    EXPECT_EQ(Str(MakeCopyCommand(StringRef("A:\\"))), "/c copy A:\\*.*");
    EXPECT_EQ(Str(MakeCopyCommand(StringRef("C:\\DIST\\"))), "/c copy C:\\DIST\\*.*");
}

TEST(CommandTail, CarriesLengthTextAndACarriageReturnOutsideTheLength) {
    CommandTail tail = MakeCommandTail(StringRef("/c copy C:\\*.*"));
    EXPECT_EQ(tail.Length, 14);
    EXPECT_EQ(std::string(tail.Text, tail.Length), "/c copy C:\\*.*");
    // The text has 14 characters, at indexes 0 to 13, so the carriage return sits at 14 and is not
    // counted in Length.
    EXPECT_EQ(tail.Text[14], '\r');
}

TEST(CommandTail, TextPastTheDosLimitIsCutAndStillEndsInCarriageReturn) {
    // A DOS command tail has 128 bytes: the length byte, up to 126 characters and the carriage
    // return.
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
