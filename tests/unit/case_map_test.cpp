/*
 * Checks upper-casing through the default and a replaced case map, then two text helpers that work
 * within a length limit. The case map is global state, so the fixture restores the default after
 * each of its tests.
 */
#include "runtime/case_map.h"

#include <gtest/gtest.h>

#include "runtime/dos_path.h"
#include "toolkit/text_rules.h"

namespace {

class CaseMapTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so a custom table cannot leak into
    // later tests.
    void TearDown() override { UseDefaultCaseMap(); }
};

TEST_F(CaseMapTest, UpperCasesByAsciiAndByTheCodePage437MapAbove7F) {
    struct Case {
        uint8_t in, out;
    };
    // The rows cover ASCII letters and the characters just outside their ranges, then accented
    // letters with a capital of their own, then those that fall back to a plain letter (0x83 to
    // A), and last characters that stay unchanged.
    const Case cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'m', 'M'},   {'A', 'A'},   {'Z', 'Z'},   {'`', '`'},   {'{', '{'},
        {'@', '@'},   {'[', '['},   {'0', '0'},   {' ', ' '},   {0x00, 0x00}, {0x7F, 0x7F},
        {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99},
        {0xA4, 0xA5}, {0x83, 'A'},  {0x85, 'A'},  {0x8A, 'E'},  {0x8D, 'I'},  {0x95, 'O'},  {0x97, 'U'},
        {0x98, 'Y'},  {0xA0, 'A'},  {0xA3, 'U'},  {0x80, 0x80}, {0x9A, 0x9A}, {0xA5, 0xA5}, {0xE1, 0xE1},
        {0xB0, 0xB0}, {0xFF, 0xFF},
    };
    // The casts to uint8_t matter where char is signed: 0x9A would otherwise compare as -102.
    for (const Case& c : cases)
        EXPECT_EQ(uint8_t(UpperChar(char(c.in))), c.out) << std::hex << "character 0x" << int(c.in);
}

TEST_F(CaseMapTest, TheCountryMapTakesOverAbove7FOnly) {
    uint8_t table[CaseMapSize];
    // Entry i belongs to character 0x80 + i, so 0x81 reads entry 1, which is 0xFE, and 0xFF reads
    // entry 127, which is 0x80. The values differ from the default map, which gives 0x9A for 0x81.
    for (int i = 0; i < CaseMapSize; ++i) table[i] = uint8_t(0xFF - i);
    UseCaseMap(table);
    EXPECT_EQ(uint8_t(UpperChar(char(0x80))), 0xFF);
    EXPECT_EQ(uint8_t(UpperChar(char(0x81))), 0xFE);
    EXPECT_EQ(uint8_t(UpperChar(char(0xFF))), 0x80);
    EXPECT_EQ(UpperChar('q'), 'Q');
    EXPECT_EQ(UpperChar('Q'), 'Q');

    UseDefaultCaseMap();
    EXPECT_EQ(uint8_t(UpperChar(char(0x81))), 0x9A);
}

TEST(TextRules, RepeatCharBuildsPicturesUpTo255) {
    // 300 lies beyond what a String255 holds and must be cut to 255.
    for (uint16_t count : {0, 1, 3, 65, 67, 255, 300}) {
        String255 s = RepeatChar('!', count);
        EXPECT_EQ(s.Length, std::min<uint16_t>(count, 255)) << count;
        EXPECT_EQ(std::string(s.Text, s.Length), std::string(s.Length, '!')) << count;
    }
}

TEST(TextRules, EnsureBackslashAddsOneUnlessEmptyOrEndingInColonOrBackslash) {
    // The last two rows test the capacity of 67: 66 characters leave room for the backslash, while
    // 67 fill the string and it stays as it was.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\SRC", "C:\\SRC\\"}, {"C:\\SRC\\", "C:\\SRC\\"}, {"C:", "C:"}, {"", ""}, {"BIN", "BIN\\"},
        {std::string(66, 'd'), std::string(66, 'd') + "\\"}, {std::string(67, 'd'), std::string(67, 'd')},
    };
    for (const auto& [before, after] : cases) {
        FixedString<67> dir(StringRef(before.data(), uint16_t(before.size())));
        EnsureBackslash(dir);
        EXPECT_EQ(std::string(dir.Text, dir.Length), after) << "\"" << before << "\"";
    }
}

}  // namespace
