/*
 * Checks that fixed-size strings cut off what does not fit instead of overflowing, and that slices
 * of a StringRef never reach past its text.
 */
#include "runtime/fixed_string.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace {

TEST(FixedStringTest, AssignmentKeepsTheFirstCharactersUpToTheMaximum) {
    struct Case {
        const char* value;
        const char* kept;
    };
    // The maximum is 3, so the cases lie below it, on it, one above and well above.
    for (Case c : {Case{"", ""}, Case{"ab", "ab"}, Case{"abc", "abc"}, Case{"abcd", "abc"}, Case{"abcdefgh", "abc"}}) {
        FixedString<3> s(StringRef::FromZeroTerminated(c.value));
        EXPECT_EQ(Str(s), c.kept) << "value " << c.value;
    }
}

TEST(FixedStringTest, AppendStopsAtTheMaximum) {
    FixedString<5> s(StringRef("abc"));
    // Two of the four characters fit behind "abc"; the rest are dropped, and so is a character
    // added later.
    s.Append(StringRef("defg"));
    EXPECT_EQ(Str(s), "abcde");
    s.Append('x');
    EXPECT_EQ(Str(s), "abcde");
    EXPECT_TRUE(s.IsFull());
}

TEST(FixedStringTest, LayoutIsALengthByteAndTheCharacters) {
    // The length takes one byte in front, so 67 characters make 68 bytes with no padding.
    static_assert(sizeof(FixedString<67>) == 68);
    static_assert(sizeof(FixedString<255>) == 256);
    FixedString<4> s(StringRef("xy"));
    const u8* bytes = reinterpret_cast<const u8*>(&s);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 'x');
}

TEST(StringRefTest, SlicesStayInsideTheText) {
    StringRef r("HELLO.PAS");
    EXPECT_EQ(r.Find('.'), 5);
    // A character that is not found gives the length, not a negative number.
    EXPECT_EQ(r.Find('?'), r.Length);
    EXPECT_TRUE(r.From(20).IsEmpty());
    EXPECT_EQ(r.Left(50).Length, r.Length);
    EXPECT_TRUE(r.From(6) == StringRef("PAS"));
}

}  // namespace
