#include "shell/run/tool_macros.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

struct CaptureCase {
    const char* Name;
    const char* Params;
    bool Captures;
    const char* Rest;
};

class CaptureMacroTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureMacroTest, IsFoundAsAWordAndTakenOutWithOneBlank) {
    const CaptureCase& c = GetParam();
    std::string params = c.Params;
    EXPECT_EQ(HasCaptureMacro(Ref(params)), c.Captures);
    EXPECT_EQ(Str(WithoutCaptureMacro(Ref(params))), c.Rest);
}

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

TEST_P(PositionMacroTest, ReplacesLineAndColumnAnywhere) {
    const PositionCase& c = GetParam();
    std::string params = c.Params;
    EXPECT_EQ(Str(WithPosition(Ref(params), c.Line, c.Column)), c.Result);
}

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

TEST(PositionMacroTest, KeepsTheFieldWithinItsLength) {
    std::string params;
    for (int i = 0; i < 13; ++i) params += "$COL";  // 52 characters
    params += std::string(15, 'x');
    ConfigField out = WithPosition(Ref(params), 1, 12345);
    EXPECT_EQ(out.Length, ConfigField::MaxLength);
    EXPECT_EQ(Str(out).substr(0, 10), "1234512345");
}

}  // namespace
