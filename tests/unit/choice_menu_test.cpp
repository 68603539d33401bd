/*
 * Drives a four-item menu and a framed window on the host machine, with keys queued beforehand and
 * screen cells read back. Pass queues keys, runs the menu until one of them ends it, and returns
 * the chosen key. The menu keeps its highlight between passes, so later expectations in a test
 * depend on earlier ones. SetUp resets the machine and builds the menu anew for each test.
 */
#include "toolkit/choice_menu.h"

#include <gtest/gtest.h>

#include "tests/host/host_machine.h"
#include "toolkit/keys.h"
#include "tests/unit/test_colours.h"

namespace {

class ChoiceMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        ASSERT_EQ(menu.Init(10, 5, 25, 10, TestColours, WindowOption::Framed | WindowOption::ClearOnShow),
                  WindowStatus::Ok);
        menu.SetFlags(MenuFlag::SelectByLetter | MenuFlag::LetterChooses);
        const char* names[] = {"Alpha", "Beta", "Bravo", "Gamma"};
        // Item i takes window row i + 1 and key i + 1, so Alpha is key 1 on screen row 5 and Gamma
        // key 4 on row 8.
        for (u32 i = 0; i < 4; ++i)
            menu.AddChoice(StringRef::FromZeroTerminated(names[i]), u8(i + 1), 1, i + 1);
        menu.Seal();
    }

    // Runs one pass with the keys and returns the key highlighted at its end.
    i32 Pass(std::vector<uint16_t> keys) {
        HostMachine::PushKeys(keys);
        menu.Run();
        // A key left over means the pass ended sooner than the test assumes.
        EXPECT_EQ(HostMachine::KeysLeft(), 0u);
        return menu.ChosenKey();
    }

    ChoiceMenu menu;
};

TEST_F(ChoiceMenuTest, DisablingTheHighlightedItemMovesToThePreviousEnabledOneWrapping) {
    // The highlight starts on Alpha, which has no item before it.
    menu.DisableItem(1);
    EXPECT_EQ(menu.HighlightedKey(), 4u) << "wrapped from the first item to the last";
    menu.DisableItem(4);
    EXPECT_EQ(menu.HighlightedKey(), 3u);
    menu.EnableItem(1);
    EXPECT_EQ(menu.HighlightedKey(), 3u) << "enabling does not move the highlight";
    // No item has key 99, so the call must change nothing.
    menu.DisableItem(99);
    EXPECT_EQ(menu.HighlightedKey(), 3u);
}

TEST_F(ChoiceMenuTest, MovementSkipsDisabledItems) {
    menu.DisableItem(2);
    menu.DisableItem(3);
    // Down from Alpha passes 2 and 3 and lands on 4. The next pass starts there, so Up passes them
    // again and returns to 1.
    EXPECT_EQ(Pass({Key::Down, Key::Escape}), 4);
    EXPECT_EQ(Pass({Key::Up, Key::Escape}), 1);
    EXPECT_EQ(Pass({Key::End, Key::Escape}), 4);
}

TEST_F(ChoiceMenuTest, LetterSearchStartsAfterTheHighlightAndStopsAtTheFirstMatch) {
    // No Escape is queued, since the letter itself chooses and ends the pass.
    EXPECT_EQ(Pass({'b'}), 2);
    EXPECT_EQ(menu.LastCommand(), Command::Choose);
    EXPECT_EQ(Pass({'B'}), 3) << "searching after Beta finds Bravo";
    // From Bravo the search goes through Gamma and Alpha before it reaches Beta.
    EXPECT_EQ(Pass({'b'}), 2) << "and wraps back to Beta";
}

TEST_F(ChoiceMenuTest, LetterOfADisabledFirstMatchDoesNothing) {
    menu.DisableItem(2);
    // Beta matches first and is disabled, so Bravo is not chosen either.
    EXPECT_EQ(Pass({'b', Key::Escape}), 1);
    EXPECT_EQ(menu.LastCommand(), Command::Escape);
}

TEST_F(ChoiceMenuTest, BreakAndUnknownKeysAreIgnored) {
    // Break, Left and z leave the highlight on Alpha; Down then moves to Beta and Enter chooses
    // it.
    EXPECT_EQ(Pass({Key::Break, Key::Left, 'z', Key::Down, Key::Enter}), 2);
    EXPECT_EQ(menu.LastCommand(), Command::Choose);
}

TEST_F(ChoiceMenuTest, AHotKeyEndsThePassWithItsLetterAndLeavesTheHighlight) {
    // Added in lower case, pressed in upper case and reported as M.
    menu.AddHotKey('m');
    EXPECT_EQ(Pass({Key::Down, 'M'}), 2);
    EXPECT_EQ(menu.LastCommand(), Command::HotKey);
    EXPECT_EQ(menu.HotKey(), 'M');
    EXPECT_EQ(Pass({'m'}), 2) << "either case";
    EXPECT_EQ(Pass({'a'}), 1);
    EXPECT_EQ(menu.LastCommand(), Command::Choose) << "item letters choose as before";
}

TEST_F(ChoiceMenuTest, AnExtendedHotKeyEndsThePassWithTheKey) {
    menu.AddHotKey(Key::F9);
    menu.AddHotKey(Key::CtrlF9);
    // F3 was not added as a hot key, so the pass runs on to Ctrl+F9.
    EXPECT_EQ(Pass({Key::Down, Key::F3, Key::CtrlF9}), 2);
    EXPECT_EQ(menu.LastCommand(), Command::HotKey);
    EXPECT_EQ(menu.HotKey(), Key::CtrlF9);
    EXPECT_EQ(Pass({Key::Break, Key::F9}), 2) << "a break is not the zero key";
    EXPECT_EQ(menu.HotKey(), Key::F9);
}

TEST_F(ChoiceMenuTest, HideRestoresTheScreenAndCursor) {
    // Set before the menu is shown, so that Hide has a known screen and cursor to bring back.
    HostMachine::Fill(0xB0, 0x07);
    Machine::SetCursorPosition(3, 4);
    Machine::SetCursorShape(0x0607);
    Pass({Key::Escape});
    EXPECT_TRUE(menu.IsShown());
    EXPECT_EQ(HostMachine::At(5, 10).Char, 'A');
    menu.Hide();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(HostMachine::Text(row), std::string(80, char(0xB0))) << row;
    EXPECT_EQ(HostMachine::Cursor().Row, 3);
    EXPECT_EQ(HostMachine::Cursor().Shape, 0x0607);
}

TEST(WindowTest, FrameOffTheScreenDoesNotFitAndRelocateIsRefused) {
    HostMachine::Reset();
    Window w;
    // The frame lies one cell outside the given rectangle, so a left edge of 1 would need column
    // 0.
    EXPECT_EQ(w.Init(1, 5, 10, 5, TestColours, WindowOption::Framed), WindowStatus::DoesNotFit);
    ASSERT_EQ(w.Init(10, 13, 70, 13, TestColours, WindowOption::Framed), WindowStatus::Ok);
    EXPECT_FALSE(w.Relocate(1, 13, 79, 13));
    // The frame now takes columns 1 and 79, which fit.
    EXPECT_TRUE(w.Relocate(2, 13, 78, 13));
    EXPECT_EQ(w.Left(), 2);
}

TEST_F(ChoiceMenuTest, AnItemChangedOnTheScreenShowsAtOnceAndRunDrawsNothingAgain) {
    // The pass leaves the menu on the screen, so the item changes below have something to redraw.
    Pass({Key::Escape});
    uint8_t enabled = HostMachine::AttrAt(7, 11);  // Bravo
    menu.DisableItem(3);
    EXPECT_NE(HostMachine::AttrAt(7, 11), enabled) << "drawn disabled at once";
    menu.EnableItem(3);
    EXPECT_EQ(HostMachine::AttrAt(7, 11), enabled) << "and enabled again";
    // A cell of Gamma's row changed behind the menu's back stays as it is.
    Machine::Cell mark{'X', 0x07};
    // WriteCells counts cells from 0 while At counts rows and columns from 1: 7 * 80 + 11 is row
    // 8, column 12.
    Machine::WriteCells(7 * 80 + 11, &mark, 1);
    Pass({Key::Escape});
    EXPECT_EQ(HostMachine::At(8, 12).Char, 'X');
}

}  // namespace
