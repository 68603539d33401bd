/*
 * Checks how ReadInput turns raw key words into actions. The KeySet passed in decides what a
 * control key means and whether it begins a two-key pair, so the same keys can give different
 * results in a menu and in a form. The parameterized test makes one read per case and requires the
 * queue to be empty afterwards, which proves that a pair is taken whole even when it means
 * nothing.
 */
#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/case_map.h"
#include "tests/host/host_machine.h"

namespace {

struct MeaningCase {
    std::string name;
    KeySet set;
    std::vector<uint16_t> keys;
    Action what;
    // Compared only when the expected action is Char; other cases put 0 here.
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
    EXPECT_EQ(HostMachine::KeysLeft(), 0u);
}

constexpr uint16_t CtrlI = 0x1709;
constexpr uint16_t CtrlM = 0x320D;
constexpr uint16_t CtrlH = 0x2308;
// The low byte is 0xE0, not the 0 of an ordinary extended key, so it must not be read as Up.
constexpr uint16_t GreyUp = 0x48E0;  // as int 16h function 10h reports it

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
    HostMachine::Reset();
    // In a menu these two keys would be one read giving First; a form has no Ctrl+Q pair, so two
    // reads are needed.
    HostMachine::PushKeys({Key::Ctrl('Q'), 'R'});
    EXPECT_EQ(ReadInput(KeySet::Form).What, Action::Other);
    Input next = ReadInput(KeySet::Form);
    EXPECT_EQ(next.What, Action::Char) << "the letter after Ctrl+Q is typed in a form";
    EXPECT_EQ(next.Char, 'R');
}

}  // namespace
