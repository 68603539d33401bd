#include "config/recent_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Paths(const RecentFiles& list) {
    std::vector<std::string> out;
    for (u8 i = 0; i < list.Count(); ++i) out.emplace_back(list.At(i).Data, list.At(i).Length);
    return out;
}

RecentFiles Parsed(const std::string& bytes) {
    return RecentFiles::Parse(StringRef(bytes.data(), u16(bytes.size())));
}

std::string Formatted(const RecentFiles& list) {
    // FileMaxSize has to cover a full list of the longest paths, since Format is given no buffer
    // size. It returns the length it wrote.
    char image[RecentFiles::FileMaxSize];
    return std::string(image, list.Format(image));
}

TEST(RecentFiles, TheLastChosenComesFirstOnceAndTheNinthDropsOff) {
    RecentFiles list;
    // Adding A.C again moves it to the front and leaves no second entry.
    for (const char* path : {"C:\\A.C", "C:\\B.C", "C:\\A.C"}) list.Add(StringRef::FromZeroTerminated(path));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"C:\\A.C", "C:\\B.C"}));
    // Nine new paths go into a list of eight: A.C and B.C drop off first, then 1.C, which leaves 9
    // down to 2.
    for (char c = '1'; c <= '9'; ++c) {
        std::string path = std::string("C:\\") + c + ".C";
        list.Add(StringRef(path.data(), u16(path.size())));
    }
    std::vector<std::string> paths = Paths(list);
    ASSERT_EQ(paths.size(), size_t(RecentFiles::Max));
    EXPECT_EQ(paths.front(), "C:\\9.C");
    EXPECT_EQ(paths.back(), "C:\\2.C");
}

TEST(RecentFiles, FormatsCrLfLinesAndReadsThemBack) {
    RecentFiles list;
    list.Add(StringRef("C:\\SRC\\HELLO.PAS"));
    list.Add(StringRef("D:\\X.C"));
    EXPECT_EQ(Formatted(list), "D:\\X.C\r\nC:\\SRC\\HELLO.PAS\r\n");
    // Parse must keep the order of the lines. Calling Add for each line in turn would reverse the
    // list.
    EXPECT_EQ(Paths(Parsed(Formatted(list))), Paths(list));
    EXPECT_EQ(Parsed("").Count(), 0);
}

using Lines = std::vector<std::string>;

std::string Lined(const Lines& lines, const char* end = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    return bytes;
}

const std::string LongestPath = "C:\\" + std::string(DosPathMax - 3, 'X');

// Each good line is kept, whatever else the file holds.
TEST(RecentFiles, ReadingKeepsEachGoodLineAndSkipsTheRest) {
    struct Case {
        std::string Bytes;
        Lines Kept;
    };
    Lines ten;
    for (int i = 0; i < 10; ++i) ten.push_back("C:\\" + std::to_string(i) + ".C");
    const Case cases[] = {
        {"C:\\A.C", {"C:\\A.C"}},                                        // no line end
        {"C:\\A.C\nC:\\B.C\n", {"C:\\A.C", "C:\\B.C"}},                  // LF alone
        {"C:\\A.C\rC:\\B.C\r", {"C:\\A.C", "C:\\B.C"}},                  // CR alone
        {"C:\\A.C\r\n\r\n\nC:\\B.C\r\n", {"C:\\A.C", "C:\\B.C"}},        // empty lines
        {"C:\\A.C\r\nC:\\B\tC\r\nC:\\D.C\r\n", {"C:\\A.C", "C:\\D.C"}},  // a control character
        {"C:\\A.C\r\n\x1A" "C:\\B.C\r\n", {"C:\\A.C"}},                 // Ctrl-Z ends the data
        {"C:\\A.C\x1A", {"C:\\A.C"}},
        {"C:\\MY FILE.C\r\n", {"C:\\MY FILE.C"}},                        // a blank is a character
        {"c:\\src\\a.c\r\nC:\\SRC\\A.C\r\nC:\\B.C\r\n", {"C:\\SRC\\A.C", "C:\\B.C"}},  // one entry, upper case
        {"C:\\*.PAS\r\nC:\\A?.C\r\nC:\\A.C\r\n", {"C:\\A.C"}},           // wildcards
        {LongestPath + "\r\n" + LongestPath + "Y\r\nC:\\B.C", {LongestPath, "C:\\B.C"}},  // too long
        {"C:\\" + std::string(200, 'L') + "\nC:\\B.C\n", {"C:\\B.C"}},
        {Lined(ten), Lines(ten.begin(), ten.begin() + RecentFiles::Max)},  // past the eighth
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(Parsed(c.Bytes)), c.Kept) << c.Bytes;
}

// The line ends, a long line's skipped rest and Ctrl-Z read the same across
// pieces of any size.
TEST(RecentFiles, PiecesOfAnySizeReadAsTheWholeFile) {
    const std::string bytes = "C:\\A.C\r\n" + std::string(100, 'L') + "\r\nC:\\B.C\nC:\\D.C\rC:\\E.C\r\n\x1A" "C:\\F.C";
    const Lines whole = Paths(Parsed(bytes));
    EXPECT_EQ(whole, (Lines{"C:\\A.C", "C:\\B.C", "C:\\D.C", "C:\\E.C"}));
    for (u16 piece = 1; piece <= bytes.size(); ++piece) {
        RecentFiles list;
        RecentFiles::Reader reader(list);
        for (u16 at = 0; at < bytes.size(); at = u16(at + piece))
            reader.Feed(bytes.data() + at, u16(std::min<size_t>(piece, bytes.size() - at)));
        reader.Finish();
        EXPECT_EQ(Paths(list), whole) << "pieces of " << piece;
    }
}

// Lines are compared as the qualifier gives them back: a relative spelling
// of an entry above is that entry; one it cannot qualify stays as written.
TEST(RecentFiles, AQualifiedLineIsComparedAsQualifiedAndCountsOnce) {
    RecentFiles list;
    RecentFiles::Reader reader(list, [](StringRef line) {
        if (line.Length > 0 && line[0] == 'Q') return DosPathName{};
        DosPathName full(StringRef("C:\\WORK\\"));
        if (line.Length < 2 || line[1] != ':') full.Append(line);
        else full = line;
        return full;
    });
    std::string bytes = "C:\\WORK\\A.C\r\na.c\r\nQ:\\B.C\r\n";
    for (int i = 0; i < 7; ++i) bytes += std::to_string(i) + ".C\r\n";
    reader.Feed(bytes.data(), u16(bytes.size()));
    reader.Finish();
    EXPECT_EQ(Paths(list), (Lines{"C:\\WORK\\A.C", "Q:\\B.C", "C:\\WORK\\0.C", "C:\\WORK\\1.C", "C:\\WORK\\2.C",
                                  "C:\\WORK\\3.C", "C:\\WORK\\4.C", "C:\\WORK\\5.C"}));
}

// The list holds Max entries at most however many come: the one past the
// last is dropped, never stored beyond it.
TEST(RecentFiles, ANinthPathPushesTheOldestOut) {
    RecentFiles list;
    std::vector<std::string> added;
    for (int i = 0; i < 12; ++i) {
        added.push_back("C:\\" + std::to_string(i) + ".C");
        list.Add(StringRef(added.back().data(), u16(added.back().size())));
        ASSERT_EQ(list.Count(), std::min(i + 1, int(RecentFiles::Max))) << i;
        EXPECT_EQ(Paths(list).front(), added.back());
        EXPECT_EQ(Paths(list).back(), added[size_t(std::max(0, i + 1 - int(RecentFiles::Max)))]) << i;
    }
}

// Add takes what reading takes: the longest path, in upper case, once.
TEST(RecentFiles, AddTakesAPathUpToThePathLengthInUpperCaseAndNoWildcard) {
    RecentFiles list;
    for (const std::string& path : {LongestPath, LongestPath + "Y", std::string("C:\\*.PAS"), std::string(),
                                    std::string("C:\\A\x01.C"), std::string("c:\\my file.c"),
                                    std::string("C:\\MY FILE.C")})
        list.Add(StringRef(path.data(), u16(path.size())));
    EXPECT_EQ(Paths(list), (Lines{"C:\\MY FILE.C", LongestPath}));
    list.Append(StringRef("C:\\z.c"));
    list.Append(StringRef("C:\\Z.C"));
    EXPECT_EQ(Paths(list), (Lines{"C:\\MY FILE.C", LongestPath, "C:\\Z.C"}));
}

}  // namespace
