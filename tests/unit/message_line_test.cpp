/*
 * Checks which lines of compiler output are recognized as messages and which file, line and column
 * are read from them. One parameterized test serves two tables, one of lines that are messages and
 * one of lines that are not, told apart by a null File. Two further tests build their lines in
 * code, to probe the characters a file name may hold and its greatest length.
 */
#include "shell/compiler_output/message_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

// In a row with a null File the two numbers are not looked at. Where a message gives no column,
// the expected Column is 1.
struct Case {
    const char* Line;
    const char* File;  // null: not a message
    u16 Line_;
    u16 Column;
};


class RecognizeMessageTest : public ::testing::TestWithParam<Case> {};

TEST_P(RecognizeMessageTest, FindsTheFileAndPosition) {
    const Case& c = GetParam();
    std::string line = c.Line;
    MessagePlace place;
    bool found = RecognizeMessage(Ref(line), place);
    // The place is not checked after a refusal; its file name is printed to show what was wrongly
    // taken for one.
    if (c.File == nullptr) {
        EXPECT_FALSE(found) << Str(place.File);
        return;
    }
    // This has to be an ASSERT, since the values in place mean nothing for a line that was
    // refused.
    ASSERT_TRUE(found);
    EXPECT_EQ(Str(place.File), c.File);
    EXPECT_EQ(place.Line, c.Line_);
    EXPECT_EQ(place.Column, c.Column);
}

// The forms differ in where the position stands: in parentheses after the name, after colons, or
// after a blank when the kind comes first. Indentation is accepted in front of a kind word, as in
// "  Error HELLO.C 12:", while the other table refuses it in front of a bare file name. 65535 is
// the largest value a u16 holds, and the other table refuses 65536.
const Case Messages[] = {
    // file(line): text and its relatives
    {"HELLO.PAS(12): Error 3: Unknown identifier.", "HELLO.PAS", 12, 1},
    {"HELLO.PAS(3,5) Error: Identifier not found \"WRITELNN\"", "HELLO.PAS", 3, 5},
    {"HELLO.C(11): Error! E1011: Symbol 'total' has not been declared", "HELLO.C", 11, 1},
    {"START.ASM(14): error A2008: syntax error", "START.ASM", 14, 1},
    {"HELLO.PAS(7) : Warning: unused variable", "HELLO.PAS", 7, 1},
    {"SRC\\MAIN.PAS(40, 2): Fatal: Syntax error", "SRC\\MAIN.PAS", 40, 2},
    {"UNIT1.PAS(9)", "UNIT1.PAS", 9, 1},
    // file:line: text, file:line:col: text
    {"C:\\SRC\\UTIL.C:9:2: error: expected ';' before 'return'", "C:\\SRC\\UTIL.C", 9, 2},
    {"util.c:120: warning: implicit declaration", "util.c", 120, 1},
    {"BOOT.ASM:33: error: label or instruction expected", "BOOT.ASM", 33, 1},
    {"..\\LIB\\IO.ASM:5:10: note: here", "..\\LIB\\IO.ASM", 5, 10},
    {"F.C:10:5 text", "F.C", 10, 1},  // a column needs its colon
    // the kind first
    {"Error HELLO.C 12: Undefined symbol 'x' in function main", "HELLO.C", 12, 1},
    {"Warning HELLO.C 7: 'y' is declared but never used", "HELLO.C", 7, 1},
    {"Error E2451 HELLO.C 12: Undefined symbol 'total' in function main", "HELLO.C", 12, 1},
    {"Warning W8004 C:\\SRC\\UTIL.C 30: 'n' is assigned a value that is never used", "C:\\SRC\\UTIL.C", 30, 1},
    {"Fatal F1003 MAIN.CPP 1: Error directive: stop", "MAIN.CPP", 1, 1},
    {"  Error HELLO.C 12: indented, the kind first", "HELLO.C", 12, 1},
    // starred kinds
    {"**Error** START.ASM(14) Undefined symbol: COUNT", "START.ASM", 14, 1},
    {"*Warning* START.ASM(22) Argument needs type override", "START.ASM", 22, 1},
    // positions of 0 count as 1, and the largest position is kept
    {"A.PAS(0,0): x", "A.PAS", 1, 1},
    {"A.PAS(65535): x", "A.PAS", 65535, 1},
};

// Many rows are a valid message with one thing spoiled, so that a failure points at a single rule.
// "HELLO.PAS(3)x glued text" differs from an accepted line just by the missing separator after the
// parenthesis.
const Case NotMessages[] = {
    {"Compiling HELLO.PAS", nullptr, 0, 0},
    {"Copyright (c) 1988, 1992", nullptr, 0, 0},
    {"12 lines, 0.1 sec, 2544 bytes code", nullptr, 0, 0},
    {"C:\\TP\\TPC.EXE", nullptr, 0, 0},
    {"", nullptr, 0, 0},
    {"   ", nullptr, 0, 0},
    {"Time 12:30:15", nullptr, 0, 0},
    {"12:30:15 build started", nullptr, 0, 0},
    {"HELLO(3): no extension", nullptr, 0, 0},
    {"HELLO.(3): a dot and no extension", nullptr, 0, 0},
    {"HELLO.PAS(x): not a number", nullptr, 0, 0},
    {"HELLO.PAS(3,): no column", nullptr, 0, 0},
    {"HELLO.PAS(3)x glued text", nullptr, 0, 0},
    {"HELLO.PAS(65536): too large", nullptr, 0, 0},
    {"HELLO.PAS:: empty line number", nullptr, 0, 0},
    {"Error: 3 errors", nullptr, 0, 0},
    {"Errors HELLO.C 12: not the kind word", nullptr, 0, 0},
    {"Error HELLO.C twelve: no number", nullptr, 0, 0},
    {"Error 123 HELLO.C 12: a code without its letters", nullptr, 0, 0},
    {"**Error** no place here", nullptr, 0, 0},
    {"**Errors** A.C(3) the kind word is whole", nullptr, 0, 0},
    {"WarningS A.C 3: so here", nullptr, 0, 0},
    // source text a compiler echoes under a message, indented
    {"  UNIT1.PAS(9)", nullptr, 0, 0},
    {"    v.at(0) = x;", nullptr, 0, 0},
    {"  Writer.Put(3)", nullptr, 0, 0},
    {"\tstd::cout.put(1);", nullptr, 0, 0},
    {" a.b:3: x", nullptr, 0, 0},
    {"Linking HELLO.EXE: done", nullptr, 0, 0},
    {"X:Y:HELLO.PAS:3: a colon that is no drive's", nullptr, 0, 0},
    {"1:X.C(3): a drive is a letter", nullptr, 0, 0},
    {"D.X/FOO(3): the extension belongs to a directory", nullptr, 0, 0},
    {"D.X\\FOO(3): so with a backslash", nullptr, 0, 0},
    {"A,B.C(3): a comma is no name character", nullptr, 0, 0},
};

// GoogleTest wants parameter names that are unique within an instantiation and made of letters,
// digits and underscores, so a raw output line cannot serve as one.
std::string LineName(const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param.Line); }

INSTANTIATE_TEST_SUITE_P(Messages, RecognizeMessageTest, ::testing::ValuesIn(Messages), LineName);
INSTANTIATE_TEST_SUITE_P(NotMessages, RecognizeMessageTest, ::testing::ValuesIn(NotMessages), LineName);

TEST(RecognizeMessageFileTest, EveryCharacterADosNameMayNotHoldEndsTheNameAndNoOtherDoes) {
    // These are refused besides the blank and the control characters, which the comparison with '
    // ' below covers.
    const std::string forbidden = "\"*?<>|,;=+[]";
    // With c = 'x' the line is "AxB.C:3: x" and the name found must be the five characters
    // "AxB.C". With c = ',' no name may be found. Zero is left out of the range.
    for (int c = 1; c < 256; ++c) {
        std::string line = std::string("A") + char(c) + "B.C:3: x";
        MessagePlace place;
        bool found = RecognizeMessage(Ref(line), place);
        // The comparison is made on the int, so codes above 127 count as allowed even where char
        // is signed.
        bool allowed = c > ' ' && forbidden.find(char(c)) == std::string::npos;
        // A colon or a parenthesis there starts the position instead.
        if (c == ':' || c == '(' || c == ')') continue;
        EXPECT_EQ(found, allowed) << "character " << c;
        if (found) {
            EXPECT_EQ(Str(place.File), line.substr(0, 5)) << "character " << c;
        }
    }
}

TEST(RecognizeMessageFileTest, ANameLongerThanADosPathIsNoMessage) {
    // 76 letters and ".PAS" make a name of 80 characters, which is refused. One letter fewer gives
    // 79, the longest accepted.
    std::string line = std::string(76, 'A') + ".PAS(3): x";
    MessagePlace place;
    EXPECT_FALSE(RecognizeMessage(Ref(line), place));
    line = std::string(75, 'A') + ".PAS(3): x";
    EXPECT_TRUE(RecognizeMessage(Ref(line), place));
}

}  // namespace
