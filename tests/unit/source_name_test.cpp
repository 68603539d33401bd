/*
 * Checks how a source file name is taken apart, judged and reported. SourceExtOf and SourceBaseOf
 * split the name, CheckSourceName takes the name together with its extension and returns the first
 * problem it finds, and SourceNameNotice turns that problem into the message shown. Further tests
 * cover the notice for a file that cannot be created and the search for wildcards. Tables of names
 * with the expected results carry most of the tests.
 */
#include "config/source_name.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/dos_path.h"
#include "tests/unit/test_support.h"

namespace {

// The parts are cut to the 3 and 8 characters that their strings hold: PASCAL gives PAS, LONGNAME1
// gives LONGNAME. A name without a dot has an empty base as well, so FOO and FOO. differ in the
// base although both extensions are empty.
TEST(SourceName, SplitsAtTheFirstDot) {
    struct Case {
        std::string name;
        std::string ext;
        std::string base;
    };
    const Case cases[] = {
        {"FOO.PAS", "PAS", "FOO"},     {"FOO.TAR.Z", "TAR", "FOO"}, {"FOO", "", ""},
        {"FOO.", "", "FOO"},           {".PAS", "PAS", ""},         {"", "", ""},
        {"A.B.C", "B", "A"},         {"FOO.PASCAL", "PAS", "FOO"}, {"LONGNAME1.C", "C", "LONGNAME"},
        {"*.", "", "*"},               {"*.PAS", "PAS", "*"},       {"FOO.*", "*", "FOO"},
    };
    for (const Case& c : cases) {
        FixedString<3> ext = SourceExtOf(Ref(c.name));
        FixedString<8> base = SourceBaseOf(Ref(c.name));
        EXPECT_EQ(std::string(ext.Text, ext.Length), c.ext) << "extension of \"" << c.name << "\"";
        EXPECT_EQ(std::string(base.Text, base.Length), c.base) << "base of \"" << c.name << "\"";
    }
}

// The order is empty, no extension, wildcard in the extension, forbidden character, long base.
// Names with two faults prove it: A+B is told about its extension, not the plus, and ABCDEFGHI.*
// about the wildcard, not its nine letters.
TEST(SourceName, ChecksInOrderAndNamesTheNotice) {
    struct Case {
        std::string name;
        SourceNameProblem problem;
        std::string notice;
    };
    // Wildcards in the base pass. The extension is judged by its first three characters, so
    // FOO.PASC* passes as PAS and HELLO.PASCAL is not too long. Of several forbidden characters
    // one is named, and not simply the first: C:\SRC\A.C gives the colon, but SRC\A"B.C gives the
    // quote behind the backslash. The row of punctuation marks has a base of exactly 8, so the
    // length does not refuse it.
    const Case cases[] = {
        {"", SourceNameProblem::Empty, " Invalid Source File Name! Press Any Key. "},
        {"FOO", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"FOO.", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"*.", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"*.*", SourceNameProblem::WildcardExtension,
         " File Extension may not include \"?\" or \"*\"! Press Any Key. "},
        {"FOO.P?S", SourceNameProblem::WildcardExtension,
         " File Extension may not include \"?\" or \"*\"! Press Any Key. "},
        {"FOO.PAS", SourceNameProblem::None, ""},
        {"*.PAS", SourceNameProblem::None, ""},
        {"F?O.C", SourceNameProblem::None, ""},
        {"FOO.PASC*", SourceNameProblem::None, ""},
        {"C:\\A.B\\Y", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"A.*\\Y.PAS", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"\\\"! Press Any Key. "},
        {"FOO BAR.PAS", SourceNameProblem::ForbiddenCharacter, " File Name may not include blanks! Press Any Key. "},
        {"FOO.PA ", SourceNameProblem::ForbiddenCharacter, " File Name may not include blanks! Press Any Key. "},
        {"A+B.PAS", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"+\"! Press Any Key. "},
        {"A\"B.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"\"\"! Press Any Key. "},
        {"A|B.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"|\"! Press Any Key. "},
        {"A+B", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"A<B.P?S", SourceNameProblem::WildcardExtension,
         " File Extension may not include \"?\" or \"*\"! Press Any Key. "},
        {"C:\\SRC\\A.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \":\"! Press Any Key. "},
        {"A:B.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \":\"! Press Any Key. "},
        {"..\\A.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"\\\"! Press Any Key. "},
        {"\\B.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"\\\"! Press Any Key. "},
        {"SRC\\A\"B.C", SourceNameProblem::ForbiddenCharacter, " File Name may not include \"\"\"! Press Any Key. "},
        {"ABCDEFGHIJ.C", SourceNameProblem::LongBase, " File Name is longer than 8 characters! Press Any Key. "},
        {"ABCDEFGHI", SourceNameProblem::NoExtension, " Source File must have a file extension! Press Any Key. "},
        {"ABCDEFGHI.*", SourceNameProblem::WildcardExtension,
         " File Extension may not include \"?\" or \"*\"! Press Any Key. "},
        {"ABCDEFGH.C", SourceNameProblem::None, ""},
        {"HELLO.PASCAL", SourceNameProblem::None, ""},
        {"A.B.C", SourceNameProblem::None, ""},
        {"!#$%&'().-@^_`{}~", SourceNameProblem::None, ""},
    };
    for (const Case& c : cases) {
        // The check relies on the extension handed to it, so it has to be the one split from the
        // same name.
        FixedString<3> ext = SourceExtOf(Ref(c.name));
        SourceNameProblem problem = CheckSourceName(Ref(c.name), ext);
        SourceNotice notice = SourceNameNotice(problem, Ref(c.name));
        EXPECT_EQ(int(problem), int(c.problem)) << "\"" << c.name << "\"";
        EXPECT_EQ(std::string(notice.Text, notice.Length), c.notice) << "\"" << c.name << "\"";
    }
}

// Dots in directory names do not count: the split looks for the first dot after the last backslash
// or colon. So A.B\Y has no extension, and D.E\F.TAR.Z has TAR.
TEST(SourceName, ExtensionOfTheLastPartOfAPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\A.B\\Y.PAS", "PAS"}, {"A.B\\Y", ""}, {"A:Y.C", "C"}, {"A:\\.X\\.PAS", "PAS"},
        {"SRC\\", ""},           {"C:", ""},       {"D.E\\F.TAR.Z", "TAR"},
    };
    for (const auto& [name, ext] : cases) {
        FixedString<3> got = SourceExtOf(Ref(name));
        EXPECT_EQ(std::string(got.Text, got.Length), ext) << "\"" << name << "\"";
    }
}

TEST(SourceName, EveryCharacterThatNoDosNameHoldsIsRefused) {
    for (char c : std::string(" +,;=[]\"/|<>\\:")) {
        std::string name = std::string("A") + c + "B.PAS";
        // A good extension and a base of three characters get past the other checks, so the
        // character in the middle alone decides.
        EXPECT_EQ(int(CheckSourceName(Ref(name), StringRef("PAS"))), int(SourceNameProblem::ForbiddenCharacter))
            << "\"" << name << "\"";
    }
}

TEST(SourceName, AFileThatCannotBeCreatedIsNamedWithTheReason) {
    // The name appears as it was given, with both its dots, not split into base and extension.
    String255 notice = SourceNotCreatedNotice(StringRef("A.B.C"), Dos::Error::AccessDenied);
    EXPECT_EQ(std::string(notice.Text, notice.Length), " Cannot create A.B.C: access denied! Press Any Key. ");
    // ABCDEFGH.PAS has 12 characters, the most that a name of 8 and 3 can have.
    notice = SourceNotCreatedNotice(StringRef("ABCDEFGH.PAS"), Dos::Error::TooManyOpenFiles);
    EXPECT_LE(notice.Length, 75u) << "the longest name and reason fit the message box";
}

// The whole name is searched, not the extension alone: F* counts here, while CheckSourceName
// accepts a wildcard in the base.
TEST(SourceName, WildcardsAnywhereInTheName) {
    const std::pair<std::string, bool> cases[] = {
        {"*.PAS", true}, {"FOO.?", true}, {"F*", true}, {"FOO.PAS", false}, {"", false},
    };
    for (const auto& [name, wild] : cases) EXPECT_EQ(HasWildcard(Ref(name)), wild) << "\"" << name << "\"";
}

}  // namespace
