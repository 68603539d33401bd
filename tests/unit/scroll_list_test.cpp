/*
 * Drives a ScrollList with scripted keys and mouse clicks on the host machine and checks where it
 * stands afterwards. TestList supplies the entries and says which can be chosen; the fixture sets
 * up screen, console and heap, and its Run notes the first row shown and the highlight after each
 * key. The fields of TestList have to be set before Open, which places the highlight by them. With
 * five rows to a page, the expected positions can be worked out by hand.
 */
#include "toolkit/scroll_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"
#include "tests/unit/test_colours.h"
#include "tests/unit/test_support.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "toolkit/status_row.h"

namespace {

using HostMachine::MouseOp;

// Inner rows 5 to 9: a page of five rows.
constexpr u8 ListLeft = 10, ListTop = 5, ListRight = 69, ListBottom = 9;


// One row of a group carries the words for all of it: "Arrows move" stands at Up, and the other
// arrows have none. Break is left out on purpose of this table, which a later test relies on.
constexpr ListKey Keys[] = {
    {Action::Help, ListStep::Nothing, "F1 Help"},
    {Action::Up, ListStep::Up, "Arrows move"},
    {Action::Down, ListStep::Down, {}},
    {Action::Left, ListStep::Left, {}},
    {Action::Right, ListStep::Right, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Home, ListStep::First, {}},
    {Action::End, ListStep::Last, {}},
    {Action::Enter, ListStep::Choose, "Enter takes"},
    {Action::Escape, ListStep::Close, "Esc closes"},
    {Action::RightClick, ListStep::Close, {}},
};
// A screen whose table leaves Ctrl+Break out, and one that names it.
constexpr ListKey CloseOnBreak[] = {{Action::Break, ListStep::Close, {}}, {Action::Escape, ListStep::Close, {}}};

// Entries 0 to count-1, perRow a row, the ones in chosen alone to choose
// (all when it is empty, none when none).
class TestList : public ScrollList {
public:
    u16 Count = 0;
    u8 PerRow = 1;
    bool NoneSelectable = false;
    std::set<u16> Chosen;

    // Starts with row 0 as the first shown. Without anything to choose there is no highlight,
    // which the expected positions give as -1.
    void Open(i32 highlight = 0) {
        ASSERT_EQ(Init(ListLeft, ListTop, ListRight, ListBottom, TestColours, WindowOption::Framed), WindowStatus::Ok);
        SetKeys(Keys);
        SetPosition(NoneSelectable ? NoEntry : highlight, 0);
    }
    template <size_t N>
    void Use(const ListKey (&keys)[N]) { SetKeys(keys); }

protected:
    u16 EntryCount() const override { return Count; }
    u8 EntriesPerRow() const override { return PerRow; }
    // Row and column count from 1 inside the frame, and each entry is 10 columns wide. With 4 a
    // row and row 1 on top, row 2, column 11 gives (1 + 2 - 1) * 4 + 1 = entry 9. Columns right of
    // the last entry in a row, and places past Count, hold no entry.
    i32 EntryAt(u8 row, u8 column) const override {
        u32 entry = u32(TopRow() + row - 1) * PerRow + u32((column - 1) / 10);
        return (column - 1) / 10 < PerRow && entry < Count ? i32(entry) : NoEntry;
    }
    bool Selectable(u16 entry) const override {
        if (NoneSelectable || entry >= Count) return false;
        return Chosen.empty() || Chosen.count(entry) != 0;
    }
    void DrawContents() override {}

};

// The first row shown and the highlight at each key read.
struct At {
    int Top;
    int Highlight;
    bool operator==(const At&) const = default;
};
void PrintTo(const At& a, std::ostream* os) { *os << "{top " << a.Top << ", highlight " << a.Highlight << "}"; }

class ScrollListTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Screen::Detect();
        Console::Init();
        Runtime::BreakPending = 0;
        // The program heap lies in a member of the fixture, so each test starts with an empty one
        // and nothing may use it once the fixture is gone.
        Runtime::ProgramHeap.Init(heap_, heap_ + sizeof heap_);
    }
    void TearDown() override {
        list.Dispose();
        // The hook set by Run refers to that call's local variables, so it must not outlive the
        // test.
        HostMachine::OnKeyRead(nullptr);
    }

    // The position before each key after the first, and at the end.
    std::vector<At> Run(std::vector<u16> keys) {
        std::vector<At> seen;
        bool first = true;
        // The hook runs as a key is read, when the key before it has already acted. Skipping the
        // first read and adding Escape at the end gives one position for each key passed in: two
        // keys make three reads and two positions.
        HostMachine::OnKeyRead([&] {
            if (!first) seen.push_back({list.TopRow(), list.HighlightedEntry()});
            first = false;
        });
        keys.push_back(Key::Escape);
        HostMachine::PushKeys(keys);
        list.Run();
        return seen;
    }

    TestList list;
    alignas(16) u8 heap_[0x4000] = {};
};

}  // namespace

TEST_F(ScrollListTest, AListWithNothingToChooseScrollsByLinesAndPagesAndStopsAtItsEnds) {
    list.Count = 12;  // rows 0 to 11: the last page starts at 7
    list.NoneSelectable = true;
    list.Open();
    // PageDown from row 2 lands on 7 (2 + 5), the last page, where another PageDown and Down
    // change nothing; PageUp returns to 2.
    EXPECT_EQ(Run({Key::Up, Key::Down, Key::Down, Key::PageDown, Key::PageDown, Key::Down, Key::PageUp, Key::Home,
                   Key::End}),
              (std::vector<At>{{0, -1}, {1, -1}, {2, -1}, {7, -1}, {7, -1}, {7, -1}, {2, -1}, {0, -1}, {7, -1}}));
}

TEST_F(ScrollListTest, UpAndDownSkipWhatCannotBeChosenAndScrollALineWhenNothingIsThatWay) {
    list.Count = 12;
    list.Chosen = {1, 3, 4};
    list.Open(1);
    // Up from 1 finds nothing above and the top is already 0, so nothing moves. After 4 no entry
    // is left below, so each Down moves the page by a line; with row 3 on top, 4 is still shown.
    EXPECT_EQ(Run({Key::Up, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}),
              (std::vector<At>{{0, 1}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}}))
        << "past the last message the list scrolls, the highlight stays in sight";
}

TEST_F(ScrollListTest, AHighlightScrolledOutOfSightIsFoundAgainFromTheEdgeOfThePage) {
    list.Count = 12;  // the last page starts at 7
    list.Chosen = {1, 6};
    list.Open(1);
    // The first Down jumps from 1 to 6 and brings row 2 to the top, so that 6 is the last row
    // shown.
    EXPECT_EQ(Run({Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Up}),
              (std::vector<At>{{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {6, 6}}))
        << "scrolled past, 6 is out of sight at 7; Up finds it from the page's last row";
}

TEST_F(ScrollListTest, APageMovesTheHighlightOntoAnEntryThatCanBeChosenFurtherOnFirst) {
    list.Count = 12;
    list.Chosen = {1, 8, 10};
    list.Open(1);
    // PageDown from 1 aims at 6, which cannot be chosen, and goes on to 8. The next one aims past
    // the end and settles on 10. PageUp aims at 5 and goes on up to 1, which pulls the top from 2
    // to 1 to keep it in sight.
    EXPECT_EQ(Run({Key::PageDown, Key::PageDown, Key::PageUp, Key::PageUp}),
              (std::vector<At>{{5, 8}, {7, 10}, {1, 1}, {0, 1}}));
}

TEST_F(ScrollListTest, InAGridDownReachesTheShorterLastRowAndPagesMoveByWholeRows) {
    list.Count = 23;  // 4 a row: rows 0 to 5, the last holding 20 to 22
    list.PerRow = 4;
    list.Open(17);
    // Down adds 4, from 17 to 21; a page adds 5 rows of 4, from 0 to 20. From 20 the next page
    // stops at the last entry, 22, and PageUp takes 20 off again, to 2. Right does not go past 22.
    EXPECT_EQ(Run({Key::Down, Key::Down, Key::Right, Key::Right, Key::Up, Key::Left, Key::Home, Key::PageDown,
                   Key::PageDown, Key::PageUp}),
              (std::vector<At>{{1, 21}, {1, 21}, {1, 22}, {1, 22}, {1, 18}, {1, 17}, {0, 0}, {1, 20}, {1, 22},
                               {0, 2}}));
}

TEST_F(ScrollListTest, OnlyTheKeysOfTheTableActAndCloseTellsWhatEndedTheRun) {
    list.Count = 3;
    list.Open();
    list.Use(CloseOnBreak);
    HostMachine::PushKeys({Key::Down, Key::Enter, Key::Break});
    list.Run();
    // LastCommand is Escape for whatever closes the list; EndedBy alone tells that it was Break.
    EXPECT_EQ(list.LastCommand(), Command::Escape);
    EXPECT_EQ(list.EndedBy(), Action::Break);
    EXPECT_EQ(list.HighlightedEntry(), 0) << "Down and Enter are not in that table";

    list.Use(Keys);
    HostMachine::PushKeys({Key::Break, Key::Down, Key::Enter});
    list.Run();
    EXPECT_EQ(list.LastCommand(), Command::Choose) << "Ctrl+Break is not in this one";
    EXPECT_EQ(list.HighlightedEntry(), 1);
}

TEST_F(ScrollListTest, EnterOnAHighlightOutOfSightBeepsInsteadOfChoosing) {
    list.Count = 12;
    list.Chosen = {0};
    list.Open(0);
    int beeps = HostMachine::BeepCount();
    // Down has nothing further to reach and scrolls a line, which leaves entry 0 above the page.
    // Escape is there to end the run, since Enter does not.
    HostMachine::PushKeys({Key::Down, Key::Enter, Key::Escape});
    list.Run();
    EXPECT_EQ(list.LastCommand(), Command::Escape);
    EXPECT_EQ(HostMachine::BeepCount(), beeps + 1);
}

TEST_F(ScrollListTest, AClickHighlightsADoubleClickChoosesAndTheFrameLinesPage) {
    HostMachine::AttachMouse();
    list.Count = 12;
    list.Chosen = {0, 2, 9};
    list.Open(0);
    // Row 7 shows entry 2, row 8 entry 3 (not to choose); the frame's bottom
    // line is row 10, its top line row 4.
    HostMachine::PushMouse(MouseOp::Click, 8, 15, 100);
    // The highlight goes to 2. The bottom line then pages to 9 (2 + 5 = 7, on to the next that can
    // be chosen), and the top line back to 2 (9 - 5 = 4, on upwards). The last two clicks are the
    // only ones in a row on the same spot, so they make the double click.
    HostMachine::PushMouse(MouseOp::Click, 7, 15, 100);
    HostMachine::PushMouse(MouseOp::Click, 10, 30, 101);
    HostMachine::PushMouse(MouseOp::Click, 4, 30, 102);
    HostMachine::PushMouse(MouseOp::Click, 7, 15, 120);
    HostMachine::PushMouse(MouseOp::Click, 7, 15, 121);
    list.Run();
    EXPECT_EQ(list.LastCommand(), Command::Choose);
    EXPECT_EQ(list.HighlightedEntry(), 2);
    EXPECT_EQ(list.TopRow(), 0);

    // The bottom line pages down as PgDn does; a click on no entry, on the
    // side of the frame or outside does nothing.
    HostMachine::PushMouse(MouseOp::Click, 10, 30, 200);
    // With row 5 on top, screen row 9 shows entry 9, which already has the highlight; a single
    // click leaves it there and does not choose.
    HostMachine::PushMouse(MouseOp::Click, 9, 15, 210);
    HostMachine::PushMouse(MouseOp::Click, 7, 9, 220);
    HostMachine::PushMouse(MouseOp::Click, 20, 30, 230);
    HostMachine::PushKey(Key::Escape);
    list.Run();
    EXPECT_EQ(list.LastCommand(), Command::Escape);
    EXPECT_EQ(list.TopRow(), 5);
    EXPECT_EQ(list.HighlightedEntry(), 9);
}

TEST_F(ScrollListTest, TheStatusRowIsTheWordsOfTheTable) {
    EXPECT_EQ(Str(StatusTextOf(Keys).Ref()), "F1 Help  Arrows move  Enter takes  Esc closes");
}
