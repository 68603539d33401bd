/*
 * Drives a two-field form with scripted keystrokes and checks the texts it stores, the command it
 * ends with and what the screen shows. Build binds the fields to the fixture's strings, and Run
 * queues the keys, lets the form work through them and returns its last command. The strings have
 * to hold their starting text before Build. What is on screen during a run is caught by a callback
 * at key reads, since the form returns only when it ends.
 */
#include "toolkit/form_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/host_machine.h"
#include "tests/unit/test_support.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "tests/unit/test_colours.h"

namespace {

constexpr uint8_t FieldText = 0x1E;

class FormScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Screen::Detect();
        first = FixedString<10>(StringRef("one"));
        second = FixedString<10>(StringRef("two"));
    }

    // The parameters affect the first field; the second always has the same picture and width. The
    // width is the visible part and may be smaller than the ten characters the field can hold.
    void Build(EdgeMode edgeMode, FieldFlag flags = FieldFlag::None, const char* picture = "XXXXXXXXXX",
               u8 width = 10) {
        ASSERT_EQ(form.Init(5, 5, 40, 8, TestColours, WindowOption::Framed | WindowOption::ClearOnShow), WindowStatus::Ok);
        form.SetFieldFlags(flags);
        form.SetEdgeMode(edgeMode);
        form.AddTextField(StringRef("First:"), 1, 1, StringRef::FromZeroTerminated(picture), 1, 8, width, 1,
                              first);
        form.AddTextField(StringRef("Second:"), 2, 1, StringRef("XXXXXXXXXX"), 2, 8, 10, 2, second);
        ASSERT_EQ(form.Status(), WindowStatus::Ok);
    }

    // Every key must have been used up, so a form that ends too early fails even if its command is
    // right. A form can be run more than once.
    Command Run(const std::vector<uint16_t>& keys) {
        HostMachine::PushKeys(keys);
        form.Run();
        EXPECT_EQ(HostMachine::KeysLeft(), 0u);
        return form.LastCommand();
    }

    std::string Str(const FixedString<10>& s) { return std::string(s.Text, s.Length); }

    FormScreen form;
    FixedString<10> first;
    FixedString<10> second;
};

// Typing inserts at the start of the field, so "A" before "one" gives "Aone". Enter stores that
// and moves to the second field, where the typed "B" is lost.
TEST_F(FormScreenTest, EscDropsOnlyTheFieldBeingTyped) {
    Build(EdgeMode::Wrap);
    EXPECT_EQ(Run(Typed("A") + std::vector<uint16_t>{Key::Enter} + Typed("B") + std::vector<uint16_t>{Key::Escape}),
              Command::Escape);
    EXPECT_EQ(Str(first), "Aone") << "left with Enter: stored";
    EXPECT_EQ(Str(second), "two") << "Esc while typing: dropped";
}

TEST_F(FormScreenTest, AHotKeyEndsTheScreenWithTheFieldBeingTypedDropped) {
    Build(EdgeMode::Wrap);
    form.AddHotKey(Key::AltX);
    form.AddHotKey(Key::F3);
    // F9 was not registered as a hot key, so it is passed over and the screen goes on to F3.
    EXPECT_EQ(Run(Typed("A") + std::vector<uint16_t>{Key::F9, Key::F3}), Command::HotKey);
    EXPECT_EQ(form.HotKey(), Key::F3);
    EXPECT_EQ(Str(first), "one");
    EXPECT_EQ(Run(Typed("x") + std::vector<uint16_t>{Key::AltX}), Command::HotKey) << "a letter is typed";
    EXPECT_EQ(form.HotKey(), Key::AltX);
}

class AcceptKeyTest : public FormScreenTest, public ::testing::WithParamInterface<std::vector<uint16_t>> {};

TEST_P(AcceptKeyTest, StoresTheCurrentField) {
    Build(EdgeMode::Wrap);
    EXPECT_EQ(Run(Typed("Z") + GetParam()), Command::Accept);
    EXPECT_EQ(Str(first), "Zone");
}

// Ctrl-K opens a two-key command, and its second key may be a control key or the plain letter.
// That letter must not end up in the field.
INSTANTIATE_TEST_SUITE_P(FormScreenTest, AcceptKeyTest,
                         ::testing::Values(std::vector<uint16_t>{Key::CtrlEnter},
                                           std::vector<uint16_t>{Key::Ctrl('K'), Key::Ctrl('D')},
                                           std::vector<uint16_t>{Key::Ctrl('K'), Key::Ctrl('Q')},
                                           std::vector<uint16_t>{Key::Ctrl('K'), 'd'}),
                         [](const ::testing::TestParamInfo<std::vector<uint16_t>>& info) {
                             return KeysName(info.param);
                         });

TEST_F(FormScreenTest, BreakIsTakenAsEsc) {
    Build(EdgeMode::Wrap);
    EXPECT_EQ(Run(Typed("Q") + std::vector<uint16_t>{Key::Break}), Command::Escape);
    EXPECT_EQ(Str(first), "one");
}

TEST_F(FormScreenTest, WrapModeMovesAround) {
    Build(EdgeMode::Wrap);
    // Up from the first field wraps to the last.
    EXPECT_EQ(Run({Key::Up, 'x', Key::Down, 'y', Key::CtrlEnter}), Command::Accept);
    // 'x' goes into the second field, reached by Up. Down then wraps back to the first, which
    // takes the 'y'.
    EXPECT_EQ(Str(second), "xtwo");
    EXPECT_EQ(Str(first), "yone");
}

struct LeaveCase {
    uint16_t key;
    Command command;
};
class LeaveModeTest : public FormScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

// One field is both first and last, so a single key leaves the form in either direction. Leaving
// this way stores the field, as the typed 'k' shows.
TEST_P(LeaveModeTest, EndsTheScreen) {
    const LeaveCase& c = GetParam();
    ASSERT_EQ(form.Init(5, 5, 40, 8, TestColours, WindowOption::Framed), WindowStatus::Ok);
    form.SetEdgeMode(EdgeMode::Leave);
    form.AddTextField(StringRef("Only:"), 1, 1, StringRef("XXXXXXXXXX"), 1, 8, 10, 0, first);
    EXPECT_EQ(Run({'k', c.key}), c.command);
    EXPECT_EQ(Str(first), "kone");
}

INSTANTIATE_TEST_SUITE_P(FormScreenTest, LeaveModeTest,
                         ::testing::Values(LeaveCase{Key::Enter, Command::PastLast},
                                           LeaveCase{Key::Tab, Command::PastLast},
                                           LeaveCase{Key::ShiftTab, Command::BeforeFirst}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return KeyName(info.param.key); });

struct EditCase {
    std::vector<uint16_t> keys;
    std::string result;
};
class EditingKeyTest : public FormScreenTest, public ::testing::WithParamInterface<EditCase> {};

// Seven of the eight letters fit behind "one" in a field of ten; the 'h' is the one turned away.
const std::vector<uint16_t> TypedPastTheEnd = {Key::End, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};

TEST_P(EditingKeyTest, EditsTheField) {
    Build(EdgeMode::Wrap);
    Run(GetParam().keys + std::vector<uint16_t>{Key::CtrlEnter});
    EXPECT_EQ(Str(first), GetParam().result);
}

// The field starts as "one" with the cursor on the 'o'. Right and Delete take out the 'n'; Insert
// switches to overtyping, so 'T' and 'W' replace "on"; Left and Backspace at the start of the
// field do nothing.
INSTANTIATE_TEST_SUITE_P(FormScreenTest, EditingKeyTest,
                         ::testing::Values(EditCase{{Key::End, 'X'}, "oneX"}, EditCase{{Key::Right, Key::Delete}, "oe"},
                                           EditCase{{Key::End, Key::Backspace}, "on"},
                                           EditCase{{Key::Insert, 'T', 'W'}, "TWe"},
                                           EditCase{{Key::Ctrl('Y'), 'n', 'e', 'w'}, "new"},
                                           EditCase{{Key::Home, Key::Left, Key::Backspace, 'a'}, "aone"},
                                           EditCase{TypedPastTheEnd, "oneabcdefg"}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return KeysName(info.param.keys); });

TEST_F(FormScreenTest, TypingIntoAFullFieldBeeps) {
    Build(EdgeMode::Wrap);
    Run(TypedPastTheEnd + std::vector<uint16_t>{Key::CtrlEnter});
    EXPECT_GT(HostMachine::BeepCount(), 0) << "typing into a full field beeps";
}

// The '!' picture raises letters and leaves the digit alone. CursorAtEnd makes the typing follow
// the old text instead of going in front of it.
TEST_F(FormScreenTest, UpperCasePictureAndCursorAtEnd) {
    Build(EdgeMode::Wrap, FieldFlag::CursorAtEnd, "!!!!!!!!!!");
    Run(Typed("ab1") + std::vector<uint16_t>{Key::CtrlEnter});
    EXPECT_EQ(Str(first), "oneAB1") << "typed after the text, upper-cased";
}

TEST_F(FormScreenTest, LongTextScrollsInsideTheVisibleWidth) {
    first = FixedString<10>(StringRef("abcdefghij"));
    Build(EdgeMode::Wrap, FieldFlag::None, "XXXXXXXXXX", 4);
    std::string shown;
    // Overwritten at every key read, so the last copy is the screen after End, just before Esc is
    // taken. Index 11 is screen column 12.
    HostMachine::OnKeyRead([&shown] { shown = HostMachine::Text(5).substr(11, 4); });
    Run({Key::End, Key::Escape});
    // The callback refers to a local variable, so it is removed before that goes out of scope.
    HostMachine::OnKeyRead(nullptr);
    EXPECT_EQ(shown, "ghij") << "the end of the text is in view";
    EXPECT_EQ(HostMachine::AttrAt(5, 12), FieldText) << "not current once the screen ended";
}

struct FullFieldCase {
    const char* label;
    std::vector<uint16_t> keys;
    std::string result;
};
class FullFieldTest : public FormScreenTest, public ::testing::WithParamInterface<FullFieldCase> {};

// With ten characters in a field of ten the cursor still has a place behind the last one.
// Backspace there removes the tenth character, not the ninth.
TEST_P(FullFieldTest, CursorStandsAfterTheLastCharacter) {
    const FullFieldCase& c = GetParam();
    SCOPED_TRACE(c.label);
    first = FixedString<10>(StringRef("abcdefghij"));
    Build(EdgeMode::Wrap, FieldFlag::CursorAtEnd);
    Run(c.keys + std::vector<uint16_t>{Key::CtrlEnter});
    EXPECT_EQ(Str(first), c.result);
}

// The parentheses matter: in braces this would be a list of two keys, the first with the value 10.
const std::vector<uint16_t> TenBackspaces(10, Key::Backspace);
// Right is pressed eleven times from the start: ten reach the place behind the last character and
// the eleventh must stay there. In the overtyping case Left stands on the 'j', 'Y' replaces it and
// moves behind it, and 'Z' finds no room.
const FullFieldCase FullFieldCases[] = {
    {"backspaces empty it", TenBackspaces, ""},
    {"then typing starts afresh", TenBackspaces + Typed("FOO"), "FOO"},
    {"one backspace takes the last character", {Key::Backspace}, "abcdefghi"},
    {"End goes behind the last one", {Key::Home, Key::End, Key::Backspace}, "abcdefghi"},
    {"Right stops behind it", {Key::Home, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right,
                               Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Backspace},
     "abcdefghi"},
    {"typing there beeps and changes nothing", Typed("Z"), "abcdefghij"},
    {"overtyping the last character moves behind it", {Key::Insert, Key::Left, 'Y', 'Z'}, "abcdefghiY"},
};
INSTANTIATE_TEST_SUITE_P(FormScreenTest, FullFieldTest, ::testing::ValuesIn(FullFieldCases),
                         [](const ::testing::TestParamInfo<FullFieldCase>& info) { return CaseName(info.param.label); });

// The field is as wide as its text, so the cursor has to stand outside it. Scrolling the text to
// make room would push the 'a' out of view.
TEST_F(FormScreenTest, CursorBehindAFullFieldTakesTheCellAfterItAndTheTextStaysInView) {
    first = FixedString<10>(StringRef("abcdefghij"));
    Build(EdgeMode::Wrap, FieldFlag::CursorAtEnd);
    std::string shown;
    Machine::CursorState cursor{};
    HostMachine::OnKeyRead([&] {
        shown = HostMachine::Text(5).substr(11, 10);
        cursor = HostMachine::Cursor();
    });
    Run({Key::Escape});
    HostMachine::OnKeyRead(nullptr);
    // The field takes screen columns 12 to 21 of row 5; the cursor is 0-based.
    EXPECT_EQ(shown, "abcdefghij");
    EXPECT_EQ(cursor.Row, 4);
    EXPECT_EQ(cursor.Column, 21) << "screen column 22, the cell after the field";
}

}  // namespace
