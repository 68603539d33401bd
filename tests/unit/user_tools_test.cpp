/*
 * Tests the reader that turns the text of a user tools file into a list of titles, commands and
 * select letters. ReadTools feeds a file to it in small pieces, finishes it and copies the list
 * into a Read of plain strings for comparison. The tests cover the line syntax, the first error
 * and its line number, the size limits, the end mark and the choice of letters.
 */
#include "config/user_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::string> Titles, Commands, Letters;
    u16 BadLine;
    ToolLineError Error;
};

// Fed in pieces of `piece` bytes, to show that a line may span pieces.
Read ReadTools(const std::string& file, u16 piece = 7) {
    // All calls share this list, so a new reader has to start it afresh, and the results are
    // copied out before the next call reuses it.
    static UserToolsReader::List list;
    UserToolsReader reader(list);
    // The last piece may be shorter. piece must not be 0, or the loop would never advance.
    for (size_t at = 0; at < file.size(); at += piece)
        reader.Feed(file.data() + at, u16(std::min<size_t>(piece, file.size() - at)));
    // Must come before the list is read: the last line may have no line end to complete it.
    reader.Finish();
    Read read{{}, {}, {}, list.BadLine, list.Error};
    for (u8 i = 0; i < list.Count; ++i) {
        const UserTool& tool = list.Tools[i];
        read.Titles.emplace_back(tool.Title.Text, tool.Title.Length);
        read.Commands.emplace_back(tool.Command.Text, tool.Command.Length);
        // LetterPos counts from 1; 0 means the tool has no letter, shown as an empty string.
        read.Letters.push_back(tool.LetterPos == 0 ? "" : std::string(1, tool.Title.Text[tool.LetterPos - 1]));
    }
    return read;
}

using V = std::vector<std::string>;

TEST(UserToolsReader, TitleUpToTheFirstEqualsCommandAfterItCommentsAndBlankLinesSkipped) {
    Read r = ReadTools(
        "; my tools\r\n"
        "\r\n"
        "   ; an indented comment\r\n"
        "Assemble with listing = C:\\TASM\\TASM.EXE /l $BASE.$EXT\r\n"
        "Run the tests=TEST.BAT a=b\n"
        "  \t \r\n"
        "Pack=C:\\BIN\\PK.EXE $CAP");  // no line end after the last
    EXPECT_EQ(r.Titles, (V{"Assemble with listing", "Run the tests", "Pack"}));
    EXPECT_EQ(r.Commands, (V{"C:\\TASM\\TASM.EXE /l $BASE.$EXT", "TEST.BAT a=b", "C:\\BIN\\PK.EXE $CAP"}));
    EXPECT_EQ(r.BadLine, 0);
    EXPECT_EQ(r.Error, ToolLineError::None);
}

TEST(UserToolsReader, TheFirstBadLineIsKeptWithItsNumberAndTheGoodLinesStillCount) {
    struct Case {
        const char* Line;
        ToolLineError Error;
    };
    const Case cases[] = {
        {"no equals here", ToolLineError::NoEquals},
        {"=C:\\X.EXE", ToolLineError::NoTitle},
        {"   =C:\\X.EXE", ToolLineError::NoTitle},
        {"Title=", ToolLineError::NoCommand},
        {"Title=   ", ToolLineError::NoCommand},
        {"A title of thirty-one letters!!=X.EXE", ToolLineError::LongTitle},
    };
    for (const Case& c : cases) {
        Read r = ReadTools(std::string("One=ONE.EXE\r\n; two\r\n") + c.Line + "\r\nFour=FOUR.EXE\r\nfive\r\n");
        EXPECT_EQ(r.Titles, (V{"One", "Four"})) << c.Line;
        EXPECT_EQ(r.BadLine, 3) << c.Line;
        EXPECT_EQ(r.Error, c.Error) << c.Line;
    }
}

TEST(UserToolsReader, TheLimitsHoldAtTheirBoundaries) {
    std::string thirty(30, 'T');
    EXPECT_EQ(ReadTools(thirty + "=X.EXE\r\n").Titles, V{thirty}) << "30 characters is a title";
    std::string longest = "T=" + std::string(253, 'c');  // 255 characters
    // The second line has 2 + 254 = 256 characters, one too many. It is dropped whole and reading
    // goes on at the next line, so "Last" becomes the second tool.
    Read r = ReadTools(longest + "\r\nT=" + std::string(254, 'c') + "\r\nLast=L.EXE\r\n", 64);
    EXPECT_EQ(r.Commands.size(), 2u);
    EXPECT_EQ(r.Commands[0].size(), 253u);
    EXPECT_EQ(r.Titles[1], "Last");
    EXPECT_EQ(r.BadLine, 2);
    EXPECT_EQ(r.Error, ToolLineError::LongLine);

    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "Tool" + std::to_string(i) + "=T.EXE\r\n";
    EXPECT_EQ(ReadTools(sixteen).BadLine, 0) << "16 tools";
    Read seventeen = ReadTools(sixteen + "; a comment\r\nExtra=E.EXE\r\n");
    EXPECT_EQ(seventeen.Titles.size(), 16u);
    EXPECT_EQ(seventeen.BadLine, 18);
    EXPECT_EQ(seventeen.Error, ToolLineError::TooManyTools);
}

TEST(UserToolsReader, CtrlZEndsTheFile) {
    // The hex escape ends at J only because J is no hex digit; a letter from A to F there would
    // become part of it.
    Read r = ReadTools("One=ONE.EXE\x1AJunk=JUNK.EXE\r\n");
    EXPECT_EQ(r.Titles, V{"One"});
}

TEST(UserToolsReader, EachToolsLetterIsTheFirstOfItsTitleNoToolAboveHas) {
    // Case does not matter: "another" cannot have the a of "Assemble" and takes n. "-- Annex"
    // skips the dashes, finds a and n taken and gets e, while "***" has no letter or digit to
    // offer.
    Read r = ReadTools("Assemble=A.EXE\r\nanother=B.EXE\r\n1st=C.EXE\r\n-- Annex=D.EXE\r\n***=E.EXE\r\n");
    EXPECT_EQ(r.Letters, (V{"A", "n", "1", "e", ""}));
}

}  // namespace
