/*
 * Drives the console against the simulated machine in HostMachine: a test sets a video state or
 * queues keys, calls the console as a shell would around a child program, and reads back what the
 * machine was left with. Console, Runtime and HostMachine keep global state, so each case begins
 * with Reset and the order of calls within it matters. The first two tests follow the display from
 * start to end, the last one the break keys left in the keyboard buffer.
 */
#include <gtest/gtest.h>

#include "runtime/console.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"

namespace {

struct Display {
    uint8_t Mode, Columns, Rows;
};

// What a child leaves, and what the console writes on and restores after it,
// for a shell started on an 80 x 25 and an 80 x 50 colour screen.
TEST(ConsoleDisplayTest, TextIsFollowedAndGraphicsGivesWayToTheStartMode) {
    struct Case {
        Display Start, Left, Followed;
    };
    // Text modes are followed as the child left them, even with another number of columns or rows.
    // The graphics modes 0x12 and 0x13 cannot be kept, so Followed equals Start in those rows.
    const Case cases[] = {
        {{3, 80, 25}, {3, 80, 25}, {3, 80, 25}},   {{3, 80, 25}, {1, 40, 25}, {1, 40, 25}},
        {{3, 80, 25}, {3, 80, 50}, {3, 80, 50}},   {{3, 80, 25}, {0x13, 40, 25}, {3, 80, 25}},
        {{3, 80, 50}, {3, 80, 25}, {3, 80, 25}},   {{3, 80, 50}, {0x12, 80, 30}, {3, 80, 50}},
        {{7, 80, 25}, {7, 80, 25}, {7, 80, 25}},
    };
    for (const Case& c : cases) {
        HostMachine::Reset();
        // Must come before Init, which takes this state as the start display; the second SetVideo
        // plays the child.
        HostMachine::SetVideo(c.Start.Mode, c.Start.Columns, c.Start.Rows);
        Console::Init();
        HostMachine::SetVideo(c.Left.Mode, c.Left.Columns, c.Left.Rows);
        std::string where = "start mode " + std::to_string(c.Start.Mode) + " rows " + std::to_string(c.Start.Rows) +
                            ", left mode " + std::to_string(c.Left.Mode) + " " + std::to_string(c.Left.Columns) + "x" +
                            std::to_string(c.Left.Rows);

        Console::FollowDisplay();
        EXPECT_EQ(Console::Columns(), c.Followed.Columns) << where;
        EXPECT_EQ(Console::Rows(), c.Followed.Rows) << where;
        Console::WriteLine(StringRef("Press Any Key"));
        EXPECT_EQ(HostMachine::Text(1).substr(0, 13), "Press Any Key") << where;

        bool same = c.Start.Mode == c.Left.Mode && c.Start.Columns == c.Left.Columns && c.Start.Rows == c.Left.Rows;
        // Modes 0 to 3 and 7 are text; the rest count as graphics here.
        bool graphics = c.Left.Mode > 3 && c.Left.Mode != 7;
        // True only if this call had something to change. After graphics, FollowDisplay has
        // already gone back to the start mode, so the answer is false although the child left
        // another mode.
        EXPECT_EQ(Console::RestoreStartDisplay(), !same && !graphics) << where;
        EXPECT_EQ(Console::Columns(), c.Start.Columns) << where;
        EXPECT_EQ(Console::Rows(), c.Start.Rows) << where;
        // Counts both calls together: a changed display costs exactly one mode set, made by
        // FollowDisplay after graphics and by RestoreStartDisplay after text.
        EXPECT_EQ(HostMachine::ModeSets(), same ? 0 : 1) << where;
    }
}

// What a full-screen program starts on, what it works on, and what every end
// gives back.
TEST(ConsoleDisplayTest, TakenAs80ColumnTextOnPage0WithoutBlinkingAndGivenBackAtTheEnd) {
    struct Case {
        Display Start;
        uint8_t Page;
        bool Blink;
        Display Taken;
    };
    const Case cases[] = {
        {{3, 80, 25}, 0, true, {3, 80, 25}},  {{3, 80, 50}, 0, true, {3, 80, 50}},
        {{1, 40, 25}, 0, true, {3, 80, 25}},  {{0x13, 40, 25}, 0, true, {3, 80, 25}},
        {{3, 80, 25}, 1, false, {3, 80, 25}}, {{7, 80, 25}, 0, true, {7, 80, 25}},
    };
    for (const Case& c : cases) {
        HostMachine::Reset();
        HostMachine::SetVideo(c.Start.Mode, c.Start.Columns, c.Start.Rows);
        HostMachine::SetPage(c.Page);
        HostMachine::SetBlinking(c.Blink);
        // Empties the exit chain, so that the Halt below runs no procedure left by an earlier
        // case.
        Runtime::ExitProc = nullptr;
        std::string where = "start mode " + std::to_string(c.Start.Mode) + " page " + std::to_string(c.Page);
        constexpr u16 StartShape = 0x0607, FieldShape = 0x0007;
        // Set before Init so that it belongs to the start state. The other shape, set once the
        // display is taken, stands for what an input field leaves behind and must not survive the
        // end.
        Machine::SetCursorShape(StartShape);
        Console::Init();
        Console::TakeDisplay();
        Machine::SetCursorShape(FieldShape);
        Machine::VideoInfo taken = Machine::DetectVideo();
        EXPECT_EQ(taken.Mode, c.Taken.Mode) << where;
        EXPECT_EQ(Console::Columns(), c.Taken.Columns) << where;
        EXPECT_EQ(Console::Rows(), c.Taken.Rows) << where;
        EXPECT_EQ(taken.Page, 0) << where;
        EXPECT_FALSE(taken.Blink) << where;

        Console::GiveDisplayToChild();
        EXPECT_EQ(Machine::DetectVideo().Blink, c.Blink) << where << ": a child gets the start state";
        // The child ends in colour text on page 1, where output to page 0 would not be seen.
        HostMachine::SetVideo(3, 80, 25);
        HostMachine::SetPage(1);
        Console::FollowDisplay();
        EXPECT_EQ(Machine::DetectVideo().Page, 0) << where << ": the key prompt shows";
        Console::RestoreStartDisplay();
        // Between children the program returns to the mode it works in, not to the one it was
        // started in; that comes back only at the end.
        EXPECT_EQ(Machine::DetectVideo().Mode, c.Taken.Mode) << where;
        EXPECT_FALSE(Machine::DetectVideo().Blink) << where;

        // On the host, Halt ends in an exception instead of leaving the process, so the restored
        // display can still be examined.
        EXPECT_THROW(Runtime::Halt(0), HostMachine::Halted);
        Machine::VideoInfo end = Machine::DetectVideo();
        EXPECT_EQ(end.Mode, c.Start.Mode) << where;
        EXPECT_EQ(end.Columns, c.Start.Columns) << where;
        EXPECT_EQ(end.Rows, c.Start.Rows) << where;
        EXPECT_EQ(end.Page, c.Page) << where;
        EXPECT_EQ(end.Blink, c.Blink) << where;
        EXPECT_EQ(HostMachine::Cursor().Shape, StartShape) << where << ": whatever a field left";
    }
}

TEST(ConsoleBreakKeysTest, OnlyBreakKeysAtTheHeadOfTheBufferAreDroppedAndOnlyOnce) {
    // Each row pairs the queued keys with the number left after the drop. A break is the whole
    // word 0x0000: 0x4800 also has a zero low byte but stays. A break behind another key stays
    // too, as in {0x1C0D, 0x0000}.
    const std::vector<std::pair<std::vector<uint16_t>, size_t>> cases = {
        {{}, 0},
        {{0x0000}, 0},
        {{0x0000, 0x0000, 0x1C0D}, 1},
        {{0x1C0D, 0x0000}, 2},
        {{0x4800, 0x2D78}, 2},
    };
    for (const auto& [keys, left] : cases) {
        HostMachine::Reset();
        HostMachine::PushKeys(keys);
        // Nothing has been armed yet, so this call must leave the buffer alone;
        // DropBreakKeysAtNextWait below arms the next one.
        Console::DropLeftBreakKeys();
        EXPECT_EQ(HostMachine::KeysLeft(), keys.size()) << "nothing to drop before a child";
        Console::DropBreakKeysAtNextWait();
        Console::DropLeftBreakKeys();
        EXPECT_EQ(HostMachine::KeysLeft(), left) << "first of " << keys.size() << " keys";
    }
    HostMachine::Reset();
    HostMachine::PushKeys({0x0000, 0x1C0D});
    Console::DropBreakKeysAtNextWait();
    EXPECT_EQ(Console::ReadChar(), '\r') << "the key wait drops the break first";
    HostMachine::PushKeys({0x0000});
    // The wait above used up the one permitted drop, so this break ends the program.
    EXPECT_THROW(Console::ReadChar(), HostMachine::Halted) << "a later break is the program's";

    // A break pressed at the first wait after a child, not while it ran: the
    // handler has flagged it, and the wait ends the program at once.
    for (bool whole : {false, true}) {
        HostMachine::Reset();
        HostMachine::PushKeys({0x0000, 0x1C0D});
        Console::DropBreakKeysAtNextWait();
        // Stands in for the break handler. The flag outranks the armed drop: the wait halts before
        // touching the buffer, and both keys remain.
        Runtime::BreakPending = 1;
        if (whole)
            EXPECT_THROW(Console::ReadWholeChar(), HostMachine::Halted);
        else
            EXPECT_THROW(Console::KeyPressed(), HostMachine::Halted);
        EXPECT_EQ(HostMachine::KeysLeft(), 2u) << "nothing read past the break";
        // The flag is global, so it is cleared before the next round or test.
        Runtime::BreakPending = 0;
    }
}

}  // namespace
