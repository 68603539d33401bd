/*
 * Checks the bottom line of the screen: StatusTextOf joins the words of a table into one text,
 * ShowStatus puts it on row 25, and a StatusScope shows another text for as long as it lives. The
 * scopes nest, so each one that closes brings back the text before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"
#include "tests/host/host_machine.h"
#include "toolkit/screen.h"
#include "toolkit/status_row.h"

namespace {

// Words is all that StatusTextOf needs of a table's row.
struct Row {
    StringRef Words;
};

std::string StatusRowText() { return HostMachine::Text(25); }

constexpr Row MenuRows[] = {{"F1 Help"}, {}, {"Enter runs"}, {"Q quits"}};
constexpr StatusText Menu = StatusTextOf(MenuRows);
constexpr Row ListRows[] = {{"Esc closes"}};
constexpr StatusText List = StatusTextOf(ListRows);

}  // namespace

TEST(StatusRow, JoinsTheWordsOfATableWithTwoBlanksAndSkipsRowsWithoutWords) {
    EXPECT_EQ(Str(Menu.Ref()), "F1 Help  Enter runs  Q quits");
}

TEST(StatusRow, AWordThatWouldPassTheEightiethColumnIsLeftOutWhole) {
    std::string exactly(80 - 4, 'x');  // with "ab" and a gap: 80 columns
    Row fits[] = {{"ab"}, {Ref(exactly)}};
    EXPECT_EQ(StatusTextOf(fits).Length, 80);
    std::string over(80 - 3, 'x');
    // The second word would reach column 81 (2 + 2 + 77). Joining stops there: "c" would still
    // fit, but it is left out too.
    Row passes[] = {{"ab"}, {Ref(over)}, {"c"}};
    EXPECT_EQ(Str(StatusTextOf(passes).Ref()), "ab");
}

TEST(StatusRow, IsCentredOnRow25AndAScopeGivesTheRowBelowBackWhenItCloses) {
    HostMachine::Reset();
    Screen::Detect();
    ShowStatus(Menu);
    std::string menu = StatusRowText();
    // The text has 28 characters, which leaves 26 blanks on either side of the 80 columns.
    EXPECT_EQ(menu, std::string(26, ' ') + "F1 Help  Enter runs  Q quits" + std::string(26, ' '));
    EXPECT_EQ(HostMachine::AttrAt(25, 1), 0x70);
    EXPECT_EQ(HostMachine::AttrAt(25, 80), 0x70);
    {
        StatusScope list(List);
        EXPECT_EQ(StatusRowText(), std::string(35, ' ') + "Esc closes" + std::string(35, ' '));
        {
            StatusScope again(Menu);
            EXPECT_EQ(StatusRowText(), menu);
        }
        EXPECT_EQ(StatusRowText().substr(35, 10), "Esc closes");
        // Something drew over row 25: the row shown comes back whole.
        Screen::FillArea(1, 25, 80, 25, '#', 0x07);
        RedrawStatus();
        EXPECT_EQ(StatusRowText().substr(35, 10), "Esc closes");
        EXPECT_EQ(HostMachine::AttrAt(25, 1), 0x70);
    }
    EXPECT_EQ(StatusRowText(), menu);
}
