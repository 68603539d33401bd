/*
 * Checks the list of recently chosen files in memory and in its text form. Add puts a path at the
 * front, Format writes the paths as lines in list order, and Parse turns such text back into a
 * list or, if anything in it is wrong, into an empty one.
 */
#include "config/recent_files.h"

#include <gtest/gtest.h>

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

TEST(RecentFiles, ADamagedFileIsAnEmptyList) {
    // One bad line spoils the whole file: the third and fourth cases begin with a good line, which
    // must not be kept.
    const std::string damaged[] = {
        "C:\\A.C",                            // no line end
        "C:\\A.C\n",                          // LF alone
        "C:\\A.C\r\n\r\n",                    // an empty line
        "C:\\A.C\r\nC:\\B\tC\r\n",            // a control character
        "C:\\" + std::string(80, 'X') + "\r\n",  // longer than a path
    };
    for (const std::string& bytes : damaged) EXPECT_EQ(Parsed(bytes).Count(), 0) << bytes;
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "C:\\" + std::to_string(i) + ".C\r\n";
    // Nine good lines are refused as a whole and not cut down to eight.
    EXPECT_EQ(Parsed(nine).Count(), 0) << "more lines than the list keeps";
}

}  // namespace
