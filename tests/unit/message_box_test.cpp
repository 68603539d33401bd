/*
 * Runs MessageBox on a simulated screen of 80 by 25 cells with a queue of keys and checks what it
 * draws, which keys it accepts and what it leaves behind. The box is gone when the call returns,
 * so the fixture hooks the key read and copies the screen at the first one; tests compare that
 * copy with the expected box and the live screen with what was there before. Keys are queued
 * before the call, because the box waits for them. A Ctrl+Break ends the program, which the host
 * reports by throwing Halted.
 */
#include "shell/screen/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"
#include "tests/unit/test_support.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "toolkit/status_row.h"
#include "toolkit/window.h"

namespace {

// Text attributes hold the background in the high four bits and the foreground in the low four:
// 1Eh is yellow on blue, 08h dark grey on black.
constexpr uint8_t Desktop = 0x07;
constexpr char Shade = char(0xB0);
constexpr uint8_t Frame = 0x13;
constexpr uint8_t Text = 0x1E;
constexpr uint8_t Shadow = 0x08;

// Entry 0 of both vectors is a dummy, so rows count from 1. Columns differ: column c is rows[r][c
// - 1] but attrs[r][c].
struct Capture {
    std::vector<std::string> rows;                // rows 1 to 25
    std::vector<std::vector<uint8_t>> attrs;      // [row][col], both 1-based
    Machine::CursorState cursor;
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        // A known character and colour in all cells lets the tests see both a recoloured shadow
        // and a spot that was not restored.
        HostMachine::Fill(uint8_t(Shade), Desktop);
        Screen::Detect();
        Console::Init();
        Runtime::BreakPending = 0;
        HostMachine::OnKeyRead([this] {
            // Filled rows mean the picture is taken; later reads, by which time the screen may
            // have changed, must not replace it.
            if (!first.rows.empty()) return;
            first.rows.push_back("");
            first.attrs.emplace_back();
            for (int r = 1; r <= 25; ++r) {
                first.rows.push_back(HostMachine::Text(r));
                std::vector<uint8_t> a(81);
                for (int c = 1; c <= 80; ++c) a[size_t(c)] = HostMachine::AttrAt(r, c);
                first.attrs.push_back(a);
            }
            first.cursor = HostMachine::Cursor();
        });
    }
    // The hook holds a pointer to this fixture, so it has to go before the fixture does.
    void TearDown() override { HostMachine::OnKeyRead(nullptr); }

    bool Show(const std::string& text, MessageKeys mode, std::vector<uint16_t> keys) {
        // Empties the picture, so that a second call within one test records its own box.
        first = Capture{};
        HostMachine::PushKeys(keys);
        return MessageBox(StringRef(text.data(), uint16_t(text.size())), mode);
    }

    Capture first;  // the screen at the box's first key read
};

// Columns count from 1. shown is smaller than length when the text is cut.
struct Geometry {
    int length;
    int frameLeft;
    int frameRight;
    int textColumn;
    int shown;  // characters of the text on the screen
};

class GeometryTest : public MessageBoxTest, public ::testing::WithParamInterface<Geometry> {};

// Centred on columns 39 to 41; a text that would put the frame off the screen
// keeps the initial inner columns 10 to 70 and is cut at their right edge.
TEST_P(GeometryTest, FollowsTheTextLength) {
    const Geometry& g = GetParam();
    std::string text;
    // Running letters instead of one repeated letter make a text that starts at the wrong place
    // fail the comparison.
    for (int i = 0; i < g.length; ++i) text += char('a' + i % 26);
    Show(text, MessageKeys::AnyKey, {Key::Escape});
    const std::string& row12 = first.rows[12];
    const std::string& row13 = first.rows[13];
    SCOPED_TRACE("length " + std::to_string(g.length));
    // 201, 187 and 186 are the double line corners and side of code page 437. Row 12 is the top of
    // the frame, row 13 the text, and row 15 the shadow below the frame.
    EXPECT_EQ(row12[size_t(g.frameLeft - 1)], char(201));
    EXPECT_EQ(row12[size_t(g.frameRight - 1)], char(187));
    EXPECT_EQ(row13[size_t(g.frameLeft - 1)], char(186));
    EXPECT_EQ(row13[size_t(g.frameRight - 1)], char(186));
    EXPECT_EQ(first.attrs[12][size_t(g.frameLeft)], Frame);
    EXPECT_EQ(row13.substr(size_t(g.textColumn - 1), size_t(g.shown)), text.substr(0, size_t(g.shown)));
    // One blank separates the frame from the text. The index is the column just left of the text,
    // counted from 0.
    EXPECT_EQ(row13[size_t(g.textColumn - 2)], ' ');
    if (g.shown > 0) {
        EXPECT_EQ(first.attrs[13][size_t(g.textColumn)], Text);
    }
    // Shadow: two columns right of the frame from its second row, and the row below it.
    for (int col = g.frameRight + 1; col <= g.frameRight + 2 && col <= 80; ++col) {
        // The top row of the frame casts no shadow. With 75 characters the frame ends in column
        // 79, so only column 80 is left to darken.
        EXPECT_EQ(first.attrs[12][size_t(col)], Desktop) << col;
        EXPECT_EQ(first.attrs[13][size_t(col)], Shadow) << col;
        // The shadow changes the colour and leaves the character under it.
        EXPECT_EQ(first.rows[13][size_t(col - 1)], Shade) << col;
    }
    // The row below is darkened from two columns right of the frame's left edge, so the column
    // before that keeps the desktop colour.
    EXPECT_EQ(first.attrs[15][size_t(g.frameLeft + 1)], Desktop);
    for (int col = g.frameLeft + 2; col <= g.frameRight + 2 && col <= 80; ++col)
        EXPECT_EQ(first.attrs[15][size_t(col)], Shadow) << col;
    // Bit 2000h, bit 5 of the start line byte, switches the text cursor off.
    EXPECT_TRUE(first.cursor.Shape & 0x2000) << "cursor hidden while the box waits";
    // This reads the live screen after the call: box and shadow are gone and the rows below and
    // above them are as before.
    for (int row = 11; row <= 16; ++row) EXPECT_EQ(HostMachine::Text(row), std::string(80, Shade)) << row;
}

// The frame is the text length, rounded up to an odd number, plus 4: 42 gives 43 + 4 = 47 columns,
// 17 to 63. 76 would need 81, so the frame falls back to 9 to 71 and shows 60 characters, in
// columns 11 to 70. An empty text gets the same frame as one character.
INSTANTIATE_TEST_SUITE_P(MessageBoxTest, GeometryTest,
                         ::testing::Values(Geometry{42, 17, 63, 19, 42}, Geometry{59, 9, 71, 11, 59},
                                           Geometry{75, 1, 79, 3, 75}, Geometry{76, 9, 71, 11, 60},
                                           Geometry{1, 38, 42, 40, 1}, Geometry{0, 38, 42, 40, 0}),
                         [](const ::testing::TestParamInfo<Geometry>& info) {
                             return "Text" + NumberName(info.param.length) + "Long";
                         });

// The last key is the one that answers; those before it must be ignored.
struct AnswerCase {
    std::vector<uint16_t> keys;
    bool answer;
};
class YesNoTest : public MessageBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(YesNoTest, TakesOnlyYOrNInEitherCase) {
    EXPECT_EQ(Show(" Question? (Y/N) ", MessageKeys::YesNo, GetParam().keys), GetParam().answer);
    // Refused keys are taken from the queue and dropped, not left for whoever reads next.
    EXPECT_EQ(HostMachine::KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    MessageBoxTest, YesNoTest,
    ::testing::Values(AnswerCase{{0x1579 /* y */}, true}, AnswerCase{{0x1559 /* Y */}, true},
                      AnswerCase{{0x316E /* n */}, false}, AnswerCase{{0x314E /* N */}, false},
                      AnswerCase{{Key::Escape, Key::Enter, Key::Up, 0x3B00 /* F1 */, 0x1E61 /* a */, 0x1559}, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return KeysName(info.param.keys); });

class AnyKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(AnyKeyTest, TakesAnExtendedKeyWhole) {
    // The second key must survive. An extended key has a zero character and its meaning in the
    // scan code, so taking it in halves would disturb what follows.
    Show(" Notice ", MessageKeys::AnyKey, {GetParam(), Key::Down});
    EXPECT_EQ(HostMachine::KeysLeft(), 1u) << "only the key that closed the box is gone";
}

INSTANTIATE_TEST_SUITE_P(MessageBoxTest, AnyKeyTest, ::testing::Values(Key::Up, uint16_t(0x3B00), Key::Enter),
                         [](const ::testing::TestParamInfo<uint16_t>& info) { return KeyName(info.param); });

TEST_F(MessageBoxTest, CtrlBreakEndsTheProgramWithExitCode255) {
    Runtime::ExitProc = nullptr;
    HostMachine::PushKey(Key::Break);
    Machine::SetCursorPosition(0, 0);
    // The end of the program cannot return to its caller; reaching FAIL means the box treated the
    // break as an ordinary key.
    try {
        MessageBox(StringRef(" Notice "), MessageKeys::YesNo);
        FAIL() << "MessageBox returned";
    } catch (const HostMachine::Halted& h) {
        EXPECT_EQ(h.ExitCode, 255);
    }
    EXPECT_EQ(HostMachine::Text(1).substr(0, 2), "^C");
    // Cursor rows count from 0 while Text counts from 1, so Row 1 is the line below the "^C".
    EXPECT_EQ(HostMachine::Cursor().Row, 1) << "a line end follows";
}

TEST_F(MessageBoxTest, AQuestionAndANoticeEachShowTheirOwnStatusRowAndGiveTheOneBelowBack) {
    struct Words {
        StringRef Words;
    };
    static constexpr Words BelowRows[] = {{"Esc cancel"}};
    static constexpr StatusText Below = StatusTextOf(BelowRows);
    ShowStatus(Below);
    // Read back from the screen, so the later comparisons do not depend on how this row is laid
    // out.
    const std::string below = HostMachine::Text(25);
    // An odd remainder puts the extra blank on the right: the 49 characters of the question's row
    // get 15 before and 16 after.
    auto centred = [](const std::string& text) {
        std::string row = std::string((80 - text.size()) / 2, ' ') + text;
        return row + std::string(80 - row.size(), ' ');
    };
    Show(" Save? (Y/N) ", MessageKeys::YesNo, {0x1579 /* y */});
    EXPECT_EQ(first.rows[25], centred("Y Yes  N No  or a click on Y or N in the question"));
    EXPECT_EQ(HostMachine::Text(25), below);
    Show(" Saved. Press Any Key. ", MessageKeys::AnyKey, {Key::Enter});
    EXPECT_EQ(first.rows[25], centred("Any key or a click closes the notice"));
    EXPECT_EQ(HostMachine::Text(25), below);
    RestoreStatus(nullptr);
}

struct BreakCase {
    MessageKeys keys;
    bool pending;  // noticed by the break handler before the key is read
};
class BreakTest : public MessageBoxTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, TakesTheBoxOffAndGivesTheCursorItsShapeBeforeTheEnd) {
    constexpr uint16_t FieldCursor = 0x0607;
    const BreakCase& c = GetParam();
    SCOPED_TRACE(std::string(c.keys == MessageKeys::YesNo ? "yes/no" : "any key") + (c.pending ? ", pending" : ", key"));
    Runtime::ExitProc = nullptr;
    // The cursor of an entry field under the box.
    Machine::SetCursorPosition(3, 40);
    Machine::SetCursorShape(FieldCursor);
    // The flag is set and the key is queued as well, as one real Ctrl+Break can leave them.
    if (c.pending) Runtime::BreakPending = 1;
    HostMachine::PushKey(Key::Break);
    try {
        MessageBox(StringRef(" Notice "), c.keys);
        FAIL() << "MessageBox returned";
    } catch (const HostMachine::Halted& h) {
        EXPECT_EQ(h.ExitCode, 255);
    }
    EXPECT_EQ(HostMachine::Cursor().Shape, FieldCursor);
    // The whole screen is blank except for the "^C", so nothing of the box or the desktop remains.
    EXPECT_EQ(HostMachine::Text(1), "^C" + std::string(78, ' '));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(HostMachine::Text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(HostMachine::Cursor().Row, 1);
    EXPECT_EQ(HostMachine::Cursor().Column, 0);
    // The hook is global; left set, it could run at a later break for a box that no longer exists.
    EXPECT_EQ(Console::BeforeBreakOff, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MessageBoxTest, BreakTest,
                         ::testing::Values(BreakCase{MessageKeys::YesNo, false}, BreakCase{MessageKeys::AnyKey, false},
                                           BreakCase{MessageKeys::YesNo, true}, BreakCase{MessageKeys::AnyKey, true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                             return std::string(info.param.keys == MessageKeys::YesNo ? "YesNo" : "AnyKey") +
                                    (info.param.pending ? "_BreakPending" : "_BreakKey");
                         });

TEST(WindowFailureNotice, NamesTheWindowAndWhyInTheBoxsOwnWords) {
    auto notice = [](const char* name, WindowStatus status) {
        String255 text = WindowFailureNotice(StringRef::FromZeroTerminated(name), status);
        return std::string(text.Text, text.Length);
    };
    // Lack of memory is put into words, while a window that does not fit is reported by its status
    // number. The blanks at both ends belong to the text, as in the other notices passed to the
    // box.
    EXPECT_EQ(notice("the file list", WindowStatus::NoMemory),
              " Cannot open the file list: not enough memory. Press Any Key. ");
    EXPECT_EQ(notice("the Messages window", WindowStatus::DoesNotFit),
              " Cannot open the Messages window: status 8100. Press Any Key. ");
}

}  // namespace
