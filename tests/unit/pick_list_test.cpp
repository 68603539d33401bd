/*
 * Checks a framed list from which one entry is picked by key, letter or mouse. The entries come
 * from a small implementation of the list's entry interface that is backed by vectors. Run opens
 * the list, records the first and the highlighted entry at each key read, and leaves the outcome
 * in the list for the test to ask for. Screen positions are taken from the opened list itself, so
 * the tests do not depend on where it is placed.
 */
#include "shell/screen/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace {

constexpr uint8_t Highlight = 0x3E;

// Text hands out references into names_, so the object must outlive the running of a list that was
// opened on it.
class Names : public PickEntries {
public:
    explicit Names(std::vector<std::string> names, std::vector<u8> letters = {})
        : names_(std::move(names)), letters_(std::move(letters)) {}
    u16 Count() const override { return u16(names_.size()); }
    StringRef Text(u16 i) const override { return StringRef(names_[i].data(), u16(names_[i].size())); }
    // The position counts from 1, and 0 means the entry has no select letter. Entries beyond the
    // end of letters_ get 0 as well, so a test that needs no letters can leave the vector out.
    u8 LetterPos(u16 i) const override { return i < letters_.size() ? letters_[i] : 0; }

private:
    std::vector<std::string> names_;
    std::vector<u8> letters_;
};

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("entry " + std::to_string(i));
    return names;
}

class PickListTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Screen::Detect();
        Console::Init();
        Runtime::BreakPending = 0;
        Runtime::ProgramHeap.Init(heap_, heap_ + sizeof heap_);
    }
    void TearDown() override {
        list_.Dispose();
        HostMachine::OnKeyRead(nullptr);
    }

    // The first entry shown and the highlighted one, at each key read.
    std::vector<std::string> Run(const PickEntries& entries, std::vector<uint16_t> keys) {
        EXPECT_EQ(list_.Init(entries, StringRef(" Title "), StringRef(" Enter runs "), NoHelpTopic), WindowStatus::Ok);
        std::vector<std::string> views;
        HostMachine::OnKeyRead([&] { views.push_back(First() + " | " + Highlighted()); });
        HostMachine::PushKeys(keys);
        list_.Run();
        return views;
    }
    // Strips blanks and the frame character 0xBA from both ends. A row made of nothing else gives
    // an empty string, since substr must not be called with npos.
    static std::string Trimmed(std::string text) {
        size_t a = text.find_first_not_of(" \xBA");
        size_t b = text.find_last_not_of(" \xBA");
        return a == std::string::npos ? "" : text.substr(a, b - a + 1);
    }
    std::string Row(int row) const { return Trimmed(HostMachine::Text(row).substr(list_.Left(), list_.Width())); }
    std::string First() const { return Row(list_.Top()); }
    std::string Highlighted() const {
        // The cell right of the list's left column is enough to tell, and the first row that has
        // the attribute is taken.
        for (int r = list_.Top(); r < list_.Top() + list_.Height(); ++r)
            if (HostMachine::AttrAt(r, list_.Left() + 1) == Highlight) return Row(r);
        return "";
    }

    alignas(16) u8 heap_[0x8000] = {};
    PickList list_;
};

TEST_F(PickListTest, ALongListScrollsSixteenRowsAtATimeAndTheHighlightStopsAtTheEnds) {
    Names names(Numbered(20));
    auto views = Run(names, {Key::PageDown, Key::End, Key::Down, Key::Up, Key::PageUp, Key::Home, Key::Enter});
    // With 20 entries in 16 rows the list can begin at 4 at most. PageDown moves the highlight
    // from 0 to 16 but the top just to 4. PageUp from 18 gives 18 - 16 = 2 and brings the top back
    // to 0. The last view is the one Enter acts on.
    EXPECT_EQ(views, (std::vector<std::string>{
                         "entry 0 | entry 0",
                         "entry 4 | entry 16",  // a page on: the list and the highlight
                         "entry 4 | entry 19",
                         "entry 4 | entry 19",  // Down at the last entry stays there
                         "entry 4 | entry 18",
                         "entry 0 | entry 2",
                         "entry 0 | entry 0",
                     }));
    EXPECT_EQ(list_.LastCommand(), Command::Choose);
    EXPECT_EQ(list_.Chosen(), 0);
}

TEST_F(PickListTest, ALetterPicksItsEntryOtherLettersAndKeysDoNothing) {
    // The sixth character of "Test it" is the i. "Build" has position 0, so 'b' is ignored
    // although the name begins with it, and 'z' belongs to no entry; the run goes on until 'I'.
    Names names({"Assemble", "Build", "Test it"}, {1, 0, 6});
    Run(names, {'z', 'b', 'I'});
    EXPECT_EQ(list_.LastCommand(), Command::Choose);
    EXPECT_EQ(list_.Chosen(), 2) << "the select letter, either case; an entry without one takes none";
}

TEST_F(PickListTest, EscBreakAndShiftF1EndTheRunEachInItsWay) {
    Names names(Numbered(3));
    Run(names, {Key::Down, Key::Escape});
    EXPECT_EQ(list_.LastCommand(), Command::Escape);
    // Esc and Ctrl+Break both report Escape, so a caller that must treat a break differently has
    // to ask Broken.
    EXPECT_FALSE(list_.Broken());
    list_.Dispose();
    Run(names, {Key::Break});
    EXPECT_EQ(list_.LastCommand(), Command::Escape);
    EXPECT_TRUE(list_.Broken());
    list_.Dispose();
    Run(names, {Key::ShiftF1});
    EXPECT_EQ(list_.LastCommand(), Command::Escape);
    EXPECT_EQ(list_.EndedBy(), Action::Contents) << "with no help topic, Shift+F1 is handed back";
}

TEST_F(PickListTest, AClickHighlightsADoubleClickPicksAndARightClickCloses) {
    Names names(Numbered(3));
    HostMachine::AttachMouse();
    // Init is called directly, because the cells to click are known just after it has placed the
    // list.
    ASSERT_EQ(list_.Init(names, StringRef(" Title "), StringRef(" Enter runs "), NoHelpTopic), WindowStatus::Ok);
    int second = list_.Top() + 1, column = list_.Left() + 3;
    HostMachine::PushMouse(HostMachine::MouseOp::Click, second, column, 0);
    // The last argument is the time in ticks. This click follows the first by 3 ticks on the same
    // entry, and so makes a double click.
    HostMachine::PushMouse(HostMachine::MouseOp::Click, second, column, 3);
    list_.Run();
    EXPECT_EQ(list_.LastCommand(), Command::Choose);
    EXPECT_EQ(list_.Chosen(), 1);
    HostMachine::PushMouse(HostMachine::MouseOp::RightClick, 1, 1, 10);
    // The list is run again without another Init, since picking an entry does not dispose of it.
    list_.Run();
    EXPECT_EQ(list_.LastCommand(), Command::Escape);
}

}  // namespace
