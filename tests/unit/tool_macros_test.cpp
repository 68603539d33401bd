/*
 * Tests how $ words in tool parameters and user tool commands are found, replaced or taken out.
 * Two parameterised suites run tables of strings through the $CAP and the $LINE/$COL functions,
 * and plain tests check UserToolCommand and the cuts at the longest field and line. Results are
 * turned into std::string before they are compared, so a failure prints the text itself.
 */
#include "shell/run/tool_macros.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

struct CaptureCase {
    const char* Name;
    const char* Params;
    bool Captures;
    // What is left of Params. Where Captures is false it equals Params, so a near miss has to come
    // through unchanged.
    const char* Rest;
};

class CaptureMacroTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureMacroTest, IsFoundAsAWordAndTakenOutWithOneBlank) {
    const CaptureCase& c = GetParam();
    // Ref only views its argument, so the text needs a named string that outlives both calls.
    std::string params = c.Params;
    EXPECT_EQ(HasCaptureMacro(Ref(params)), c.Captures);
    EXPECT_EQ(Str(WithoutCaptureMacro(Ref(params))), c.Rest);
}

// One blank goes with each $CAP: "/A $CAP /B" keeps a single blank between its neighbours, and "/O
// $CAP" loses one of its two and ends as "/O ". A letter right after the word or right before its
// $ makes it ordinary text.
INSTANTIATE_TEST_SUITE_P(Params, CaptureMacroTest,
                         ::testing::Values(CaptureCase{"Empty", "", false, ""},
                                           CaptureCase{"NoMacro", "/O", false, "/O"},
                                           CaptureCase{"Alone", "$CAP", true, ""},
                                           CaptureCase{"LowerCase", "$cap", true, ""},
                                           CaptureCase{"First", "$Cap /O", true, "/O"},
                                           CaptureCase{"Last", "/O $CAP", true, "/O"},
                                           CaptureCase{"Between", "/A $CAP /B", true, "/A /B"},
                                           CaptureCase{"Twice", "$CAP $CAP", true, ""},
                                           CaptureCase{"AfterTwoBlanks", "/O  $CAP", true, "/O "},
                                           CaptureCase{"LongerWord", "$CAPS /O", false, "$CAPS /O"},
                                           CaptureCase{"GluedToAWord", "/X$CAP", false, "/X$CAP"},
                                           CaptureCase{"Shorter", "$CA", false, "$CA"},
                                           CaptureCase{"AfterABlank", " $CAP", true, ""}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.Name); });

struct PositionCase {
    const char* Params;
    u16 Line;
    u16 Column;
    const char* Result;
};

class PositionMacroTest : public ::testing::TestWithParam<PositionCase> {};

// A macro may touch other text on its left, but a letter or digit after it makes it another word:
// "$LINES" and "$COL2" stay, while "$LINE_$COL." gives "3_4." because an underscore ends the word.
TEST_P(PositionMacroTest, ReplacesLineAndColumnAnywhere) {
    const PositionCase& c = GetParam();
    std::string params = c.Params;
    EXPECT_EQ(Str(WithPosition(Ref(params), c.Line, c.Column)), c.Result);
}

// The test names come from Params through CaseName and must be unique within the suite. "+$LINE"
// is already named "LINE", so a new case "$LINE" would clash with it.
INSTANTIATE_TEST_SUITE_P(Params, PositionMacroTest,
                         ::testing::Values(PositionCase{"", 12, 5, ""},
                                           PositionCase{"+$LINE", 12, 5, "+12"},
                                           PositionCase{"/L$line:$Col", 9, 2, "/L9:2"},
                                           PositionCase{"$COL$LINE", 65535, 1, "165535"},
                                           PositionCase{"$LINES", 3, 1, "$LINES"},
                                           PositionCase{"/C$COLUMN /C$COL2", 3, 4, "/C$COLUMN /C$COL2"},
                                           PositionCase{"/L$LINE,$COL/x", 3, 4, "/L3,4/x"},
                                           PositionCase{"$LINE_$COL.", 3, 4, "3_4."},
                                           PositionCase{"$LIN $CO $X", 3, 4, "$LIN $CO $X"},
                                           PositionCase{"$CAP +$LINE", 7, 1, "$CAP +7"},
                                           PositionCase{"-g $LINE", 0, 0, "-g 0"}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) { return CaseName(info.param.Params); });

// The input has 52 + 15 = 67 characters. Thirteen replacements by "12345" make 65 characters, 80
// with the x's, so the result has to be cut at the field's length.
TEST(PositionMacroTest, KeepsTheFieldWithinItsLength) {
    std::string params;
    for (int i = 0; i < 13; ++i) params += "$COL";  // 52 characters
    params += std::string(15, 'x');
    ConfigField out = WithPosition(Ref(params), 1, 12345);
    EXPECT_EQ(out.Length, ConfigField::MaxLength);
    EXPECT_EQ(Str(out).substr(0, 10), "1234512345");
}

}  // namespace

namespace {

// Runs a command for the fixed file C:\WORK\HELLO.PAS. The result is built from its stored length,
// so a terminator after the text is not relied on.
std::string UserCommand(const char* command, u16 line = 1, u16 column = 1) {
    ToolWords words{StringRef("HELLO.PAS"), StringRef("HELLO"), StringRef("PAS"), StringRef("C:\\WORK\\"), line, column};
    String255 out = UserToolCommand(StringRef::FromZeroTerminated(command), words);
    return std::string(out.Text, out.Length);
}

TEST(UserToolCommand, EveryWordReplacedAnywhereInAnyCase) {
    struct Case {
        const char* Command;
        const char* Runs;
    };
    // $$ gives one plain $, and what follows it is not read as a macro again: "$$FILE" becomes
    // "$FILE" and "$$CAP" stays in the line as "$CAP". A bare $CAP is removed with one blank, and
    // unknown or longer words are left alone.
    const Case cases[] = {
        {"C:\\TASM\\TASM.EXE /l $BASE.$EXT", "C:\\TASM\\TASM.EXE /l HELLO.PAS"},
        {"ED.EXE $file /L$LINE /C$Col", "ED.EXE HELLO.PAS /L12 /C5"},
        {"PK.EXE $DIR$BASE.ZIP", "PK.EXE C:\\WORK\\HELLO.ZIP"},
        {"ECHO.BAT $$FILE costs $$5", "ECHO.BAT $FILE costs $5"},
        {"X.EXE $FILENAME $DIRS $EXTRA $COLUMN", "X.EXE $FILENAME $DIRS $EXTRA $COLUMN"},
        {"X.EXE $ $X $", "X.EXE $ $X $"},
        {"CC.EXE $CAP $FILE", "CC.EXE HELLO.PAS"},
        {"CC.EXE $FILE $CAP", "CC.EXE HELLO.PAS"},
        {"CC.EXE $$CAP", "CC.EXE $CAP"},
    };
    for (const Case& c : cases) EXPECT_EQ(UserCommand(c.Command, 12, 5), c.Runs) << c.Command;
}

TEST(UserToolCommand, AReplacementPastTheLongestLineIsCut) {
    // 6 + 240 + 1 characters come before the first $DIR, whose 8 characters fill the line to
    // exactly 255. The second would make it 263, so nothing of it fits.
    std::string command = "X.EXE " + std::string(240, 'a') + " $DIR$DIR";
    EXPECT_EQ(UserCommand(command.c_str()).size(), 255u);
}

}  // namespace
