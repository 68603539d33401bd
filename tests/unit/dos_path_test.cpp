/*
 * Checks the helpers that join, split and normalise DOS directory names. One table runs six of
 * them over the same directories, so a change to one rule shows up beside its neighbours; two
 * further tests cover results that reach the capacity and the turning of slashes into backslashes.
 */
#include "runtime/dos_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

// Each rule on the same directories, so that a row shows how they agree at
// the edges: the current directory (""), a drive alone, a root, a trailing
// backslash and a relative path.
TEST(DosPath, EveryRuleAgreesOnTheEdgeRows) {
    struct Row {
        std::string dir;
        std::string joined;  // with "N.EXT"
        std::string ensured;
        std::string without;
        std::string parent;
        std::string lastPart;
        bool root;
    };
    // "C:\" keeps its backslash in the "without" column because "C:" alone means the current
    // directory of that drive. A bare "\" becomes empty there, yet it is its own parent and does
    // not count as a drive root.
    const Row rows[] = {
        {"", "N.EXT", "", "", "", "", false},
        {"C:", "C:N.EXT", "C:", "C:", "C:", "", false},
        {"C:\\", "C:\\N.EXT", "C:\\", "C:\\", "C:\\", "", true},
        {"C:\\A\\", "C:\\A\\N.EXT", "C:\\A\\", "C:\\A", "C:\\", "", false},
        {"A\\B", "A\\B\\N.EXT", "A\\B\\", "A\\B", "A", "B", false},
        {"\\", "\\N.EXT", "\\", "", "\\", "", false},
        {"\\A", "\\A\\N.EXT", "\\A\\", "\\A", "\\", "A", false},
        {"C:\\A\\B", "C:\\A\\B\\N.EXT", "C:\\A\\B\\", "C:\\A\\B", "C:\\A", "B", false},
        {"C:A", "C:A\\N.EXT", "C:A\\", "C:A", "C:", "A", false},
        {"d:\\", "d:\\N.EXT", "d:\\", "d:\\", "d:\\", "", true},
    };
    for (const Row& r : rows) {
        std::string what = "\"" + r.dir + "\"";
        DosPathName joined;
        EXPECT_TRUE(JoinPath(Ref(r.dir), StringRef("N.EXT"), joined)) << what;
        EXPECT_EQ(Str(joined), r.joined) << what;
        // EnsureBackslash changes its argument in place, so it gets a DosDirectory built from the
        // row.
        DosDirectory ensured(Ref(r.dir));
        EnsureBackslash(ensured);
        EXPECT_EQ(Str(ensured), r.ensured) << what;
        EXPECT_EQ(Str(WithoutBackslash(Ref(r.dir))), r.without) << what;
        EXPECT_EQ(Str(ParentDirectory(Ref(r.dir))), r.parent) << what;
        EXPECT_EQ(Str(LastPart(Ref(r.dir))), r.lastPart) << what;
        EXPECT_EQ(IsDriveRoot(Ref(r.dir)), r.root) << what;
    }
}

TEST(DosPath, AJoinThatDoesNotFitLeavesTheResultAsItWas) {
    std::string dir = "C:\\" + std::string(66, 'D');  // 69: a backslash and nine more fit 79
    DosPathName path(StringRef("KEPT"));
    // The 11-character name would need 69 + 1 + 11 = 81 characters, two too many; the 9-character
    // name below makes exactly 79. Starting from "KEPT" tells an untouched result from a cleared
    // one.
    EXPECT_FALSE(JoinPath(Ref(dir), StringRef("ABCDEFGH.IJ"), path));
    EXPECT_EQ(Str(path), "KEPT");
    EXPECT_TRUE(JoinPath(Ref(dir), StringRef("ABCDE.GHI"), path));
    EXPECT_EQ(path.Length, DosPathMax);

    DosDirectory full(Ref(std::string(DosDirectoryMax, 'd')));
    EnsureBackslash(full);
    EXPECT_EQ(Str(full), std::string(DosDirectoryMax, 'd')) << "a full directory stays as it is";
}

TEST(DosPath, ForwardSlashesBecomeBackslashes) {
    EXPECT_EQ(Str(WithBackslashes(StringRef("c:/djgpp/include/stdio.h"))), "c:\\djgpp\\include\\stdio.h");
    EXPECT_EQ(Str(WithBackslashes(StringRef("..\\A/B.C"))), "..\\A\\B.C");
    EXPECT_EQ(Str(WithBackslashes(StringRef(""))), "");
    // Five slashes more than fit: the surplus is dropped and the rest still converted.
    std::string longName(DosPathMax + 5, '/');
    EXPECT_EQ(Str(WithBackslashes(Ref(longName))), std::string(DosPathMax, '\\')) << "cut at its capacity";
}

}  // namespace
