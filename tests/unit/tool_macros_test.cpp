#include "shell/tool_macros.h"

#include <gtest/gtest.h>

#include <string>

namespace {

StringRef Ref(const std::string& s) { return StringRef(s.data(), u16(s.size())); }
std::string Str(StringRef s) { return std::string(s.Data, s.Length); }

struct CaptureCase {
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
                         ::testing::Values(CaptureCase{"", false, ""},
                                           CaptureCase{"/O", false, "/O"},
                                           CaptureCase{"$CAP", true, ""},
                                           CaptureCase{"$cap", true, ""},
                                           CaptureCase{"$Cap /O", true, "/O"},
                                           CaptureCase{"/O $CAP", true, "/O"},
                                           CaptureCase{"/A $CAP /B", true, "/A /B"},
                                           CaptureCase{"$CAP $CAP", true, ""},
                                           CaptureCase{"/O  $CAP", true, "/O "},
                                           CaptureCase{"$CAPS /O", false, "$CAPS /O"},
                                           CaptureCase{"/X$CAP", false, "/X$CAP"},
                                           CaptureCase{"$CA", false, "$CA"},
                                           CaptureCase{" $CAP", true, ""}));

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
                                           PositionCase{"$LINES", 3, 1, "3S"},
                                           PositionCase{"$LIN $CO $X", 3, 4, "$LIN $CO $X"},
                                           PositionCase{"$CAP +$LINE", 7, 1, "$CAP +7"},
                                           PositionCase{"-g $LINE", 0, 0, "-g 0"}));

TEST(PositionMacroTest, KeepsTheFieldWithinItsLength) {
    std::string params;
    for (int i = 0; i < 13; ++i) params += "$COL";  // 52 characters
    params += std::string(15, 'x');
    ConfigField out = WithPosition(Ref(params), 1, 12345);
    EXPECT_EQ(out.Length, ConfigField::MaxLength);
    EXPECT_EQ(Str(out).substr(0, 10), "1234512345");
}

}  // namespace
