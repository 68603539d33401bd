/*
 * Checks the mouse from its events up to the controls that use them. The first tests queue raw
 * mouse operations and see which events the wait for a key reports, and in what order; a true
 * result from the wait stands for a key and a false one for an event. Then come the pairing of
 * clicks into double clicks and the mapping of a screen cell to a part of a window. The last two
 * run a menu and a form with clicks and keys mixed in one queue.
 */
#include "runtime/pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/host/host_machine.h"
#include "toolkit/choice_menu.h"
#include "toolkit/form_screen.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "tests/unit/test_support.h"
#include "tests/unit/test_colours.h"

namespace {

using HostMachine::MouseOp;

// Takes exactly n events, so a test must have queued enough operations to yield them and no key,
// which would end a wait with true.
std::vector<Pointer::Kind> Kinds(size_t n) {
    std::vector<Pointer::Kind> kinds;
    for (size_t i = 0; i < n; ++i) {
        Pointer::Event e{};
        EXPECT_FALSE(Pointer::WaitForKey(e));
        kinds.push_back(e.What);
    }
    return kinds;
}

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        // Reset leaves the machine without a mouse, so attaching one has to come after it.
        HostMachine::AttachMouse();
    }
};

TEST_F(PointerTest, AClickBetweenTwoPollsComesAsAPressThenARelease) {
    HostMachine::PushMouse(MouseOp::Click, 5, 9);
    EXPECT_EQ(Kinds(2), (std::vector<Pointer::Kind>{Pointer::Kind::Press, Pointer::Kind::Release}));
}

TEST_F(PointerTest, AReleaseAndPressBetweenTwoPollsWithTheButtonDownComesInThatOrder) {
    HostMachine::PushMouse(MouseOp::Press, 5, 9);
    HostMachine::PushMouse(MouseOp::Repress, 5, 9);
    // The button is down at both polls, and yet the release between them must not be lost, or two
    // clicks would look like one long press.
    EXPECT_EQ(Kinds(3), (std::vector<Pointer::Kind>{Pointer::Kind::Press, Pointer::Kind::Release,
                                                     Pointer::Kind::Press}));
}

TEST_F(PointerTest, ADragAlongTheRowOrTheColumnIsAMove) {
    HostMachine::PushMouse(MouseOp::Press, 4, 4);
    HostMachine::PushMouse(MouseOp::Move, 4, 9);  // along the row
    HostMachine::PushMouse(MouseOp::Move, 7, 9);  // down the column
    // One step changes just the column and the other just the row, so a comparison that looked at
    // a single coordinate would miss one of them.
    EXPECT_EQ(Kinds(3), (std::vector<Pointer::Kind>{Pointer::Kind::Press, Pointer::Kind::Drag,
                                                     Pointer::Kind::Drag}));
}

TEST_F(PointerTest, MovesCountOnlyWithTheButtonHeldAndARightClickIsItsOwnKind) {
    HostMachine::PushMouse(MouseOp::Move, 3, 3);
    HostMachine::PushMouse(MouseOp::Press, 4, 4);
    HostMachine::PushMouse(MouseOp::Move, 4, 4);  // no move at all
    HostMachine::PushMouse(MouseOp::Move, 6, 7);
    HostMachine::PushMouse(MouseOp::Release, 6, 7);
    HostMachine::PushMouse(MouseOp::RightClick, 1, 2);
    // Six operations give four events: the move before the press and the move to the same cell are
    // not reported.
    EXPECT_EQ(Kinds(4), (std::vector<Pointer::Kind>{Pointer::Kind::Press, Pointer::Kind::Drag,
                                                     Pointer::Kind::Release, Pointer::Kind::RightClick}));
}

TEST_F(PointerTest, EventsComeAtTheirCellOneBasedAndTheCursorShowsOnlyWhileWaiting) {
    // The hook runs while the wait is going on, which is the one time the cursor may be shown.
    // Level 0 means shown, and -1, checked after each wait, means hidden.
    HostMachine::OnKeyRead([] { EXPECT_EQ(HostMachine::MouseCursorLevel(), 0) << "shown while it waits"; });
    HostMachine::PushMouse(MouseOp::Press, 12, 40, 77);
    Pointer::Event e{};
    ASSERT_FALSE(Pointer::WaitForKey(e));
    EXPECT_EQ((std::vector<int>{e.Row, e.Column, e.Ticks}), (std::vector<int>{12, 40, 77}));
    EXPECT_EQ(HostMachine::MouseCursorLevel(), -1);
    HostMachine::PushKey('a');
    EXPECT_TRUE(Pointer::WaitForKey(e)) << "a key waits";
    EXPECT_EQ(HostMachine::MouseCursorLevel(), -1);
}

TEST_F(PointerTest, TheWaitAfterAChildResetsTheDriverFirst) {
    // The first reset comes from the set-up. ChildRuns followed by a wait must add exactly one
    // more.
    EXPECT_EQ(HostMachine::MouseResets(), 1);
    Pointer::ChildRuns();
    HostMachine::PushKey('a');
    Pointer::Event e{};
    EXPECT_TRUE(Pointer::WaitForKey(e));
    EXPECT_EQ(HostMachine::MouseResets(), 2);
}

TEST(PointerWithoutDriver, EveryWaitIsForAKeyAndTheDriverIsNeverCalled) {
    HostMachine::Reset();
    Pointer::Event e{};
    EXPECT_FALSE(Pointer::Present());
    // No key is queued here. Without a mouse the wait has nothing to watch for and sends the
    // caller straight to its key read.
    EXPECT_TRUE(Pointer::WaitForKey(e));
    Pointer::ChildRuns();
    EXPECT_TRUE(Pointer::WaitForKey(e));
    EXPECT_EQ(HostMachine::MouseResets(), 0);
}

// The first click is on target 3 in all cases, so a secondTarget of 3 means the same place.
struct DoubleCase {
    const char* name;
    uint16_t firstTicks, secondTicks;
    uint16_t secondTarget;
    bool isDouble;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleCase> {};

// The limit is 9 ticks: 109 - 100 still pairs and 110 - 100 does not. Across the wrap the distance
// is taken in 16 bits, so from 0xFFFE to 2 it is 4 ticks.
TEST_P(DoubleClickTest, TheSecondClickOnTheSameTargetWithinHalfASecond) {
    const DoubleCase& c = GetParam();
    DoubleClick pair;
    EXPECT_FALSE(pair.Second(3, c.firstTicks));
    EXPECT_EQ(pair.Second(c.secondTarget, c.secondTicks), c.isDouble);
}

INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClickTest,
                         ::testing::Values(DoubleCase{"Quick", 100, 105, 3, true},
                                           DoubleCase{"AtTheLimit", 100, 109, 3, true},
                                           DoubleCase{"TooSlow", 100, 110, 3, false},
                                           DoubleCase{"AnotherTarget", 100, 101, 4, false},
                                           DoubleCase{"AcrossTheTickWrap", 0xFFFE, 2, 3, true}),
                         [](const ::testing::TestParamInfo<DoubleCase>& info) { return info.param.name; });

TEST(DoubleClickThird, AThirdQuickClickStartsANewPair) {
    DoubleClick pair;
    EXPECT_FALSE(pair.Second(1, 10));
    EXPECT_TRUE(pair.Second(1, 11));
    // The click at 12 is one tick after the last, but that one was used up in a pair. It counts as
    // a first click, and the one at 13 completes it.
    EXPECT_FALSE(pair.Second(1, 12));
    EXPECT_TRUE(pair.Second(1, 13));
}

// innerRow and innerCol are compared just for cells inside, so the zeros in the other cases are
// fillers.
struct SpotCase {
    const char* name;
    uint8_t row, col;
    Spot where;
    uint8_t innerRow, innerCol;
};

class WindowSpotTest : public ::testing::TestWithParam<SpotCase> {};

// Inner rectangle columns 10-25, rows 5-10; the frame one cell outside.
TEST_P(WindowSpotTest, ACellIsInsideOnAFrameLineOrOutside) {
    HostMachine::Reset();
    Window window;
    ASSERT_EQ(window.Init(10, 5, 25, 10, TestColours, WindowOption::Framed), WindowStatus::Ok);
    const SpotCase& c = GetParam();
    // Inner positions count from 1: row 10, column 25 gives 10 - 5 + 1 = 6 and 25 - 10 + 1 = 16.
    // The frame lies on rows 4 and 11 and columns 9 and 26, so column 27 is already outside. The
    // corner at row 4, column 9 belongs to the top line, not to the side.
    WindowSpot spot = window.Locate(c.row, c.col);
    EXPECT_EQ(spot.Where, c.where);
    if (c.where == Spot::Inside) {
        EXPECT_EQ(spot.Row, c.innerRow);
        EXPECT_EQ(spot.Column, c.innerCol);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, WindowSpotTest,
                         ::testing::Values(SpotCase{"TopLeftInside", 5, 10, Spot::Inside, 1, 1},
                                           SpotCase{"BottomRightInside", 10, 25, Spot::Inside, 6, 16},
                                           SpotCase{"TopLineCorner", 4, 9, Spot::TopLine, 0, 0},
                                           SpotCase{"BottomLine", 11, 20, Spot::BottomLine, 0, 0},
                                           SpotCase{"LeftSide", 7, 9, Spot::Side, 0, 0},
                                           SpotCase{"AboveTheFrame", 3, 12, Spot::Outside, 0, 0},
                                           SpotCase{"RightOfTheFrame", 7, 27, Spot::Outside, 0, 0}),
                         [](const ::testing::TestParamInfo<SpotCase>& info) { return info.param.name; });

class MenuMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        HostMachine::AttachMouse();
        ASSERT_EQ(menu.Init(10, 5, 25, 10, TestColours, WindowOption::Framed | WindowOption::ClearOnShow),
                  WindowStatus::Ok);
        const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
        // Item i + 1 stands on that row of the window and has the same number as its key. Alpha to
        // Delta are therefore on screen rows 5 to 8 with keys 1 to 4.
        for (u32 i = 0; i < 4; ++i) menu.AddChoice(StringRef::FromZeroTerminated(names[i]), u8(i + 1), 1, i + 1);
        menu.DisableItem(3);
        menu.Seal();
    }
    ChoiceMenu menu;
};

TEST_F(MenuMouseTest, AClickChoosesOnlyWhenPressAndReleaseAreOnOneEnabledItem) {
    HostMachine::PushMouse(MouseOp::Click, 6, 12);  // Beta
    menu.Run();
    EXPECT_EQ(menu.LastCommand(), Command::Choose);
    EXPECT_EQ(menu.ChosenKey(), 2);

    // The press on Alpha and the release on Delta are on different items, so nothing is chosen,
    // though the highlight follows the drag. The clicks after it fall on a disabled item and on
    // the frame and must not end the run or move the highlight.
    HostMachine::PushMouse(MouseOp::Press, 5, 12);    // Alpha
    HostMachine::PushMouse(MouseOp::Move, 8, 12);     // Delta
    HostMachine::PushMouse(MouseOp::Release, 8, 12);
    HostMachine::PushMouse(MouseOp::Click, 7, 12);    // Gamma, disabled
    HostMachine::PushMouse(MouseOp::Click, 4, 12);    // the frame
    // A right click within the menu is queued before the Escape key; the command expected of the
    // run is Escape.
    HostMachine::PushMouse(MouseOp::RightClick, 5, 12);
    HostMachine::PushKey(Key::Escape);
    menu.Run();
    EXPECT_EQ(menu.LastCommand(), Command::Escape);
    EXPECT_EQ(menu.ChosenKey(), 4) << "the drag highlighted Delta and nothing after moved it";
}

TEST(FormMouse, AClickEntersTheFieldAtTheColumnOrAfterItsTextAndARightClickIsEsc) {
    HostMachine::Reset();
    HostMachine::AttachMouse();
    Screen::Detect();
    // The form's fields write to these strings, and being declared before the form they outlive
    // it.
    FixedString<10> first(StringRef("one")), second(StringRef("two"));
    FormScreen form;
    ASSERT_EQ(form.Init(5, 5, 40, 8, TestColours, WindowOption::Framed), WindowStatus::Ok);
    form.AddTextField(StringRef("A:"), 1, 1, StringRef("XXXXXXXXXX"), 1, 5, 10, 0, first);
    form.AddTextField(StringRef("B:"), 2, 1, StringRef("XXXXXXXXXX"), 2, 5, 10, 0, second);
    // The fields start in screen column 9, on rows 5 and 6.
    HostMachine::PushMouse(MouseOp::Click, 6, 10);
    HostMachine::PushKey('X');
    // Column 18 is the field's last cell, far beyond the three letters of "one". The cursor goes
    // to the end of the text, and Y is appended.
    HostMachine::PushMouse(MouseOp::Click, 5, 18);
    HostMachine::PushKey('Y');
    // A click outside the form leaves the cursor where it was, so Z follows Y.
    HostMachine::PushMouse(MouseOp::Click, 20, 10);  // outside
    HostMachine::PushKey('Z');
    HostMachine::PushKey(Key::CtrlEnter);
    form.Run();
    EXPECT_EQ(form.LastCommand(), Command::Accept);
    EXPECT_EQ(Str(second), "tXwo");
    EXPECT_EQ(Str(first), "oneYZ");

    // The second run is left by a right click, which must act as Esc: the text accepted in the
    // first run stays and no Q shows up in it.
    HostMachine::PushKey('Q');
    HostMachine::PushMouse(MouseOp::RightClick, 1, 1);
    form.Run();
    EXPECT_EQ(form.LastCommand(), Command::Escape);
    EXPECT_EQ(Str(first), "oneYZ");
}

}  // namespace
