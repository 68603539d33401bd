/*
 * Checks the window that shows a message list and lets the user move between its messages and
 * choose one. A test fills the list with generated output, opens the window on it and queues keys;
 * a hook on the key read records the first row and the highlighted row just before each key is
 * taken. The expected views are therefore the opening state followed by the state after each key
 * but the last. How the run ended is read from the window afterwards.
 */
#include "shell/messages/messages_window.h"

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
// The tops expected below rest on this being 18, which the test of the frame asserts. A change of
// the window's height shifts them all.
constexpr int Rows = MessagesWindow::Bottom - MessagesWindow::Top + 1;

// Lines "text n", with a message "M.PAS(n): x" at each index of messages.
std::string Output(int lines, const std::vector<int>& messages) {
    std::string out;
    for (int i = 0; i < lines; ++i) {
        bool message = false;
        // The index of a message is also the line number in its text, so a view names the position
        // it shows: "M.PAS(30): x" stands at index 30.
        for (int m : messages) message |= m == i;
        out += (message ? "M.PAS(" + std::to_string(i) + "): x" : "text " + std::to_string(i)) + "\r\n";
    }
    return out;
}

// The first line shown and the highlighted text at a key read.
struct View {
    std::string First;
    std::string Highlighted;
    bool operator==(const View&) const = default;
};
using Views = std::vector<View>;

void PrintTo(const View& v, std::ostream* os) { *os << "{" << v.First << " | " << v.Highlighted << "}"; }

class MessagesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Screen::Detect();
        Console::Init();
        Runtime::BreakPending = 0;
        Runtime::ProgramHeap.Init(heap_, heap_ + sizeof heap_);
    }
    void TearDown() override {
        // The window is disposed of before the list it was opened on, the reverse of the order in
        // which Open sets them up.
        window_.Dispose();
        list_.Release();
        HostMachine::OnKeyRead(nullptr);
    }

    void Open(const std::string& output) {
        list_.Begin(StringRef("Compile"));
        list_.Take(StringRef(output.data(), uint16_t(output.size())));
        list_.Finish(CaptureEnd::Whole);
        ASSERT_EQ(window_.Init(list_), WindowStatus::Ok);
    }

    // The keys must end with one that closes the window. The hook refers to the local vector and
    // stays set after the return, so no key may be read between this call and the next Run, which
    // replaces the hook, or TearDown, which clears it.
    std::vector<View> Run(std::vector<uint16_t> keys) {
        std::vector<View> views;
        HostMachine::OnKeyRead([&] { views.push_back(Current()); });
        HostMachine::PushKeys(keys);
        window_.Run();
        return views;
    }
    static std::string Inner(int row) {
        std::string text = HostMachine::Text(row).substr(MessagesWindow::Left + 1, 30);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
        // the empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Finds the highlight by the attribute of one cell within the text of each row. Without a
    // highlighted row on the page, Highlighted stays empty.
    static View Current() {
        View v{Inner(MessagesWindow::Top), ""};
        for (int r = MessagesWindow::Top; r <= MessagesWindow::Bottom; ++r)
            if (HostMachine::AttrAt(r, MessagesWindow::Left + 4) == Highlight) v.Highlighted = Inner(r);
        return v;
    }

    alignas(16) u8 heap_[0x8000] = {};
    MessageList list_;
    MessagesWindow window_;
};

TEST_F(MessagesWindowTest, UpAndDownGoFromMessageToMessageAndScrollPastTheLast) {
    Open(Output(40, {2, 30}));
    auto views = Run({Key::Down, Key::Down, Key::Up, Key::Up, Key::Up, Key::Escape});
    // For message 30 to stand in the last of 18 rows the top must be 30 - 17 = 13. Going back to
    // message 2 puts it in the top row, and with no message above it the next two Ups scroll by
    // one line to 1 and 0.
    EXPECT_EQ(views, (Views{
                         {"text 0", "M.PAS(2): x"},
                         {"text 13", "M.PAS(30): x"},  // the next message, scrolled into the last row
                         {"text 14", "M.PAS(30): x"},  // no message below: one line on
                         {"M.PAS(2): x", "M.PAS(2): x"},  // the one before, scrolled into the top row
                         {"text 1", "M.PAS(2): x"},
                         {"text 0", "M.PAS(2): x"},
                     }));
    EXPECT_EQ(window_.LastCommand(), Command::Escape);
}

TEST_F(MessagesWindowTest, PagesHomeAndEndMoveTheHighlightOntoThePageShown) {
    Open(Output(60, {1, 20, 25, 59}));
    auto views = Run({Key::PageDown, Key::PageDown, Key::PageUp, Key::End, Key::Home, Key::Escape});
    EXPECT_EQ(views, (Views{
                         {"text 0", "M.PAS(1): x"},
                         {"text 18", "M.PAS(20): x"},
                         {"text 36", ""},  // no message on the page: the highlight stays off it
                         {"text 18", "M.PAS(20): x"},
                         {"text 42", "M.PAS(59): x"},
                         {"text 0", "M.PAS(1): x"},
                     }));
}

TEST_F(MessagesWindowTest, EndAndAPageDownOntoALastPageWithoutMessagesGoToTheLastMessage) {
    Open(Output(60, {1, 20}));
    auto views = Run({Key::PageDown, Key::PageDown, Key::PageDown, Key::Home, Key::End, Key::Enter});
    EXPECT_EQ(views, (Views{
                         {"text 0", "M.PAS(1): x"},
                         {"text 18", "M.PAS(20): x"},
                         {"text 36", ""},
                         {"M.PAS(20): x", "M.PAS(20): x"},  // the bottom: the last message in the top row
                         {"text 0", "M.PAS(1): x"},
                         {"M.PAS(20): x", "M.PAS(20): x"},
                     }));
    EXPECT_EQ(window_.LastCommand(), Command::Choose);
    EXPECT_EQ(window_.Chosen(), 20);
}

TEST_F(MessagesWindowTest, EnterChoosesTheHighlightedMessageAndNothingElse) {
    Open(Output(5, {3}));
    Run({Key::Enter});
    EXPECT_EQ(window_.LastCommand(), Command::Choose);
    EXPECT_EQ(window_.Chosen(), 3);

    // The second half needs an output without messages, so window and list are given up before
    // Open uses them again.
    window_.Dispose();
    list_.Release();
    Open(Output(5, {}));
    int beeps = HostMachine::BeepCount();
    // Enter with nothing highlighted beeps once and leaves the window open, so a second key is
    // needed to end the run.
    Run({Key::Enter, Key::Break});
    EXPECT_EQ(HostMachine::BeepCount(), beeps + 1);
    EXPECT_EQ(window_.LastCommand(), Command::Escape) << "Ctrl+Break closes it as Esc does";
}

TEST_F(MessagesWindowTest, FramedTitledAndLinesCutToTheWidth) {
    std::string wide(100, 'w');
    Open("HELLO.PAS(1): " + wide + "\r\n");
    Run({Key::Escape});
    std::string title = HostMachine::Text(MessagesWindow::Top - 1);
    EXPECT_NE(title.find(" Compile "), std::string::npos);
    std::string row = HostMachine::Text(MessagesWindow::Top);
    // Text begins at index Left + 1 of the screen row; the character 0x10 and a blank fill the two
    // cells before it.
    EXPECT_EQ(row.substr(MessagesWindow::Left - 1, 2), "\x10 ");
    // Right - Left - 1 characters fit, which makes index Right the first cell after the cut, where
    // the frame must still stand.
    EXPECT_EQ(row.substr(MessagesWindow::Left + 1, MessagesWindow::Right - MessagesWindow::Left - 1),
              ("HELLO.PAS(1): " + wide).substr(0, MessagesWindow::Right - MessagesWindow::Left - 1));
    // Without the cast a signed char holding 0xBA would be negative and never equal the int.
    EXPECT_EQ(uint8_t(row[MessagesWindow::Right]), 0xBA) << "the frame stands right of the cut";
    EXPECT_EQ(Rows, 18);
}

}  // namespace

namespace {

TEST_F(MessagesWindowTest, OpensOnTheMessageItIsGivenAndAltF5HandsBack) {
    // Open has no parameter for a start line, so the list is filled here and Init is called with
    // one.
    list_.Begin(StringRef("Compile"));
    std::string output = Output(40, {2, 30, 35});
    list_.Take(StringRef(output.data(), uint16_t(output.size())));
    list_.Finish(CaptureEnd::Whole);
    ASSERT_EQ(window_.Init(list_, 30), WindowStatus::Ok);
    auto views = Run({Key::AltF5});
    EXPECT_EQ(views, (Views{{"text 22", "M.PAS(30): x"}})) << "the last page, with the message on it";
    EXPECT_EQ(window_.LastCommand(), Command::Escape);
    // LastCommand is Escape here as it is for Esc, so EndedBy is what tells the two apart.
    EXPECT_EQ(window_.EndedBy(), Action::UserScreen) << "the owner shows the user screen and opens the window again";
    window_.Dispose();
    // The list is kept while the window is disposed of and opened anew for each start value.
    for (i32 start : {3, 40, -1}) {  // no message there, past the end, none: the first message
        ASSERT_EQ(window_.Init(list_, start), WindowStatus::Ok);
        EXPECT_EQ(Run({Key::Escape}), (Views{{"text 0", "M.PAS(2): x"}})) << start;
        window_.Dispose();
    }
}

}  // namespace
