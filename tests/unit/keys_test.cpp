/*
 * Queues BIOS key words, scan code in the high byte and character in the low one, on the host
 * machine and checks what the toolkit reads from them. ReadInput turns a key or a prefix pair into
 * an action that depends on the key set, ReadKey must report one Ctrl+Break once, and HandBackKeys
 * picks the keys a caller wants returned. The pending break flag, the key read hook and the help
 * handler are global, so the tests that set them also clear them.
 */
#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/case_map.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"

namespace {

// The name becomes part of the gtest name, so it may hold letters, digits and underscores only. ch
// counts only when what is Action::Char.
struct MeaningCase {
    std::string name;
    KeySet set;
    std::vector<uint16_t> keys;
    Action what;
    uint8_t ch;
};

class KeyMeaningTest : public ::testing::TestWithParam<MeaningCase> {
protected:
    void SetUp() override {
        HostMachine::Reset();
        UseDefaultCaseMap();
    }
};

TEST_P(KeyMeaningTest, OneReadTakesTheWholeKeyOrPairAndSaysWhatItMeans) {
    const MeaningCase& c = GetParam();
    HostMachine::PushKeys(c.keys);
    Input in = ReadInput(c.set);
    EXPECT_EQ(in.What, c.what);
    if (c.what == Action::Char) {
        EXPECT_EQ(in.Char, c.ch);
    }
    // An empty queue shows that one call took both keys of a pair, even when the second gave it no
    // meaning.
    EXPECT_EQ(HostMachine::KeysLeft(), 0u);
}

constexpr uint16_t CtrlI = 0x1709;
constexpr uint16_t CtrlM = 0x320D;
constexpr uint16_t CtrlH = 0x2308;
constexpr uint16_t GreyUp = 0x48E0;  // as int 16h function 10h reports it

// Ctrl+Q opens a pair in a menu and Ctrl+K opens one in a form. The second key may be a plain
// letter or one with Ctrl held.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMeaningTest,
    ::testing::Values(
        MeaningCase{"TabByItsScanCode", KeySet::Form, {Key::Tab}, Action::Tab, 0},
        MeaningCase{"CtrlIIsNoTab", KeySet::Form, {CtrlI}, Action::Other, 0},
        MeaningCase{"CtrlMIsEnter", KeySet::Menu, {CtrlM}, Action::Enter, 0},
        MeaningCase{"CtrlHIsBackspace", KeySet::Form, {CtrlH}, Action::Backspace, 0},
        MeaningCase{"BreakKey", KeySet::List, {Key::Break}, Action::Break, 0},
        MeaningCase{"GreyKeyOfTheNewFunctionsIsNothing", KeySet::Menu, {GreyUp}, Action::Other, 0},
        MeaningCase{"Letter", KeySet::Menu, {'q'}, Action::Char, 'q'},
        MeaningCase{"CtrlEIsUpInAMenu", KeySet::Menu, {Key::Ctrl('E')}, Action::Up, 0},
        MeaningCase{"CtrlEIsNothingInAForm", KeySet::Form, {Key::Ctrl('E')}, Action::Other, 0},
        MeaningCase{"CtrlYClearsAFormField", KeySet::Form, {Key::Ctrl('Y')}, Action::ClearField, 0},
        MeaningCase{"CtrlQThenLetter", KeySet::Menu, {Key::Ctrl('Q'), 'r'}, Action::First, 0},
        MeaningCase{"CtrlQThenControlLetter", KeySet::Menu, {Key::Ctrl('Q'), Key::Ctrl('C')}, Action::Last, 0},
        MeaningCase{"CtrlQThenAnyOtherKeyIsSwallowed", KeySet::Menu, {Key::Ctrl('Q'), Key::Down}, Action::Other, 0},
        MeaningCase{"CtrlKThenUpperD", KeySet::Form, {Key::Ctrl('K'), 'D'}, Action::Accept, 0},
        MeaningCase{"CtrlKThenDigitIsNoPair", KeySet::Form, {Key::Ctrl('K'), '1'}, Action::Other, 0},
        MeaningCase{"CtrlEnterAccepts", KeySet::Form, {Key::CtrlEnter}, Action::Accept, 0}),
    [](const ::testing::TestParamInfo<MeaningCase>& info) { return info.param.name; });

TEST(KeyPairs, APrefixOfOneKindIsAPlainKeyInAnother) {
    // Ctrl+Q opens no pair in a form, so the first read must leave the R in the queue for the
    // second.
    HostMachine::Reset();
    HostMachine::PushKeys({Key::Ctrl('Q'), 'R'});
    EXPECT_EQ(ReadInput(KeySet::Form).What, Action::Other);
    Input next = ReadInput(KeySet::Form);
    EXPECT_EQ(next.What, Action::Char) << "the letter after Ctrl+Q is typed in a form";
    EXPECT_EQ(next.Char, 'R');
}

// The BIOS both calls the break handler and buffers a zero key for one
// Ctrl+Break; the handler may run before or after the wait takes the key.
class BreakOnceTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Runtime::BreakPending = 0;
    }
    void TearDown() override {
        // The hook and the flag would otherwise outlive the test and reach the next one.
        HostMachine::OnKeyRead(nullptr);
        Runtime::BreakPending = 0;
    }
};

TEST_F(BreakOnceTest, AHandlerThatRanFirstAndTheBufferedKeyAreOneBreak) {
    // Flag and buffered key stand for the same break. If ReadKey answered the flag and left the
    // key, the second call would return Break again instead of the letter.
    Runtime::BreakPending = 1;
    HostMachine::PushKeys({Key::Break, 'a'});
    EXPECT_EQ(ReadKey(), Key::Break);
    EXPECT_EQ(ReadKey(), u16('a')) << "the buffered zero key came with the same break";
}

TEST_F(BreakOnceTest, AHandlerThatRunsAsTheKeyIsTakenIsTheSameBreak) {
    HostMachine::PushKeys({Key::Break, 'a'});
    // Sets the flag in the middle of the read, then removes itself so that reading the letter
    // raises no second break.
    HostMachine::OnKeyRead([] {
        Runtime::BreakPending = 1;
        HostMachine::OnKeyRead(nullptr);
    });
    EXPECT_EQ(ReadKey(), Key::Break);
    // A flag still set here would make the next ReadKey report another break.
    EXPECT_EQ(Runtime::BreakPending, 0);
    EXPECT_EQ(ReadKey(), u16('a'));
}

// The result tells ReadInput how the help was closed: true ends the wait with Action::Break, false
// lets the same call go on to the next key.
bool HelpClosedByBreak(u16) { return true; }
bool HelpClosedByKey(u16) { return false; }

TEST(HelpKey, ABreakThatClosedTheHelpComesBackAsBreakElseTheWaitReadsOn) {
    HostMachine::Reset();
    SetHelpHandler(HelpClosedByBreak);
    HostMachine::PushKeys({Key::F1});
    EXPECT_EQ(ReadInput(KeySet::List, 3).What, Action::Break);
    SetHelpHandler(HelpClosedByKey);
    HostMachine::PushKeys({Key::F1, Key::Escape});
    EXPECT_EQ(ReadInput(KeySet::List, 3).What, Action::Escape);
    SetHelpHandler(nullptr);
}

TEST(HandBack, ExtendedKeysWithoutAMeaningAndLettersInEitherCaseOnly) {
    HostMachine::Reset();
    UseDefaultCaseMap();
    HandBackKeys keys;
    keys.Add(Key::F3);
    keys.Add(Key::Up);
    keys.Add('m');
    // A match needs an added key that has no action of its own: F3 comes back, while Up was added
    // but already means a move. Letters come back in upper case however they were added or typed,
    // so 'm' and 'M' both give 'M'.
    const u16 none = HandBackKeys::None;
    EXPECT_EQ(keys.Match(Input{Action::Other, 0, 0, 0, 0, Key::F3}), Key::F3);
    EXPECT_EQ(keys.Match(Input{Action::Up, 0, 0, 0, 0, Key::Up}), none) << "Up moves the widget";
    EXPECT_EQ(keys.Match(Input{Action::Char, 'M', 0, 0, 0, 0x324D}), u16('M'));
    EXPECT_EQ(keys.Match(Input{Action::Char, 'm', 0, 0, 0, 0x326D}), u16('M'));
    EXPECT_EQ(keys.Match(Input{Action::Char, 'n', 0, 0, 0, 0x316E}), none);
}

}  // namespace
