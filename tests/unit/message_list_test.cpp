/*
 * Checks how a stream of raw output bytes becomes a bounded list of lines. The order is Begin with
 * a title, Take for the bytes in as many pieces as they come, then Finish, which closes a last
 * line without a line end and records how the capture ended. Lines beyond the limits, or all of
 * them when memory is short, are counted as dropped instead of stored. The fixture sets up a fresh
 * program heap for each test and releases the list afterwards.
 */
#include "shell/compiler_output/message_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/heap.h"

namespace {

using Texts = std::vector<std::string>;

class MessageListTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::ProgramHeap.Init(heap_, heap_ + sizeof heap_); }
    void TearDown() override { list_.Release(); }

    // The length is cast to u16, so one piece must stay below 65536 bytes.
    void Feed(const std::string& bytes) { list_.Take(StringRef(bytes.data(), u16(bytes.size()))); }

    // Copies the lines out, so the result stays valid after the list is begun again or released.
    Texts Lines() const {
        std::vector<std::string> out;
        for (u16 i = 0; i < list_.Count(); ++i) {
            StringRef line = list_.Line(i);
            out.emplace_back(line.Data, line.Length);
        }
        return out;
    }

    alignas(16) u8 heap_[0x8000] = {};
    MessageList list_;
};

TEST_F(MessageListTest, SplitsTheOutputAsTheScreenWouldShowIt) {
    ASSERT_TRUE(list_.Begin(StringRef("Compile")));
    Feed("one\r\ntwo\nthr");
    // "ee" continues the "thr" of the piece before, giving "three".
    Feed("ee\r\n\r\nCounting 10\rCounting 200\rDone\r\nab\bX\ta\tb\x07\x1A\r\nlast");
    list_.Finish(CaptureEnd::Whole);
    // A carriage return goes back to the first column without erasing, so "Done" covers the first
    // four characters of "Counting 200". The backspace lets X replace b, and the tabs move on to
    // columns 8 and 16, counted from 0. The characters 0x07 and 0x1A leave no trace.
    EXPECT_EQ(Lines(), (Texts{"one", "two", "three", "", "Doneting 200", "aX      a       b", "last"}));
    EXPECT_EQ(std::string(list_.Title().Data, list_.Title().Length), "Compile");
    EXPECT_TRUE(list_.Exists());
    EXPECT_EQ(list_.End(), CaptureEnd::Whole);
}

TEST_F(MessageListTest, MarksTheLinesThatAreMessages) {
    list_.Begin(StringRef("Compile"));
    Feed("Compiling HELLO.PAS\r\nHELLO.PAS(3,5) Error: x\r\n12 lines\r\nHELLO.PAS:9: y\r\n");
    list_.Finish(CaptureEnd::Whole);
    std::vector<bool> marks;
    for (u16 i = 0; i < list_.Count(); ++i) marks.push_back(list_.IsMessage(i));
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true}));
    // There are four lines, so index 4 is past the end and must answer false.
    EXPECT_FALSE(list_.IsMessage(4));
}

TEST_F(MessageListTest, KeepsTheFirstCharactersOfALongLine) {
    list_.Begin(StringRef("Compile"));
    Feed(std::string(300, 'x') + "\r\n");
    list_.Finish(CaptureEnd::Whole);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(list_.Line(0).Length, MessageList::LineMax);
}

TEST_F(MessageListTest, CountsTheLinesBeyondTheLineLimit) {
    list_.Begin(StringRef("Compile"));
    for (int i = 0; i < MessageList::MaxLines + 25; ++i) Feed("HELLO.PAS(1): x\r\n");
    list_.Finish(CaptureEnd::DiskFull);
    EXPECT_EQ(list_.Count(), MessageList::MaxLines);
    EXPECT_EQ(list_.Dropped(), 25u);
    EXPECT_EQ(list_.End(), CaptureEnd::DiskFull);
}

TEST_F(MessageListTest, CountsTheLinesBeyondTheTextLimitAndLeavesNoGap) {
    list_.Begin(StringRef("Compile"));
    std::string wide(200, 'w');
    // A line of 200 characters takes 201 bytes of the text space, so this is how many fit whole.
    int fit = MessageList::TextBytes / 201;
    for (int i = 0; i < fit + 1; ++i) Feed(wide + "\n");
    // This short line might fit into the bytes left over, yet it is dropped too: once a line has
    // been refused, no later one is stored. That makes two dropped, the last wide line and this
    // one.
    Feed("short\n");
    list_.Finish(CaptureEnd::Whole);
    EXPECT_EQ(list_.Count(), fit);
    EXPECT_EQ(list_.Dropped(), 2u);
}

TEST_F(MessageListTest, ANewListGivesBackTheOldOnesMemory) {
    // The heap top before the first Begin is the mark to which Release must return, even though
    // Begin was called twice.
    u8* top = Runtime::ProgramHeap.Top();
    list_.Begin(StringRef("Compile"));
    Feed("a\n");
    list_.Begin(StringRef("Link"));
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_EQ(std::string(list_.Title().Data, list_.Title().Length), "Link");
    list_.Release();
    EXPECT_EQ(Runtime::ProgramHeap.Top(), top);
    EXPECT_FALSE(list_.Exists());
}

TEST_F(MessageListTest, WithoutMemoryTheLinesAreOnlyCounted) {
    // 1024 bytes are too few for Begin. The list still exists afterwards and takes output, so that
    // the number of lost lines can be told.
    Runtime::ProgramHeap.Init(heap_, heap_ + 1024);
    EXPECT_FALSE(list_.Begin(StringRef("Compile")));
    Feed("a\nb\n");
    list_.Finish(CaptureEnd::Whole);
    EXPECT_TRUE(list_.Exists());
    EXPECT_TRUE(list_.NoMemory());
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_EQ(list_.Dropped(), 2u);
}

// The output as DOS hands it over comes in pieces of any size; the list is
// the same however it was cut.
class MessageListPiecesTest : public MessageListTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(MessageListPiecesTest, TheSameLinesAndCountsWhereverTheOutputIsCut) {
    std::string output = "Counting 10\rCounting 200\rDone\r\nab\bX\ta\tb\x07\x1A\r\n" + std::string(300, 'x') +
                         "\r\nHELLO.PAS(3,5) Error: x\r\n";
    for (int i = 0; i < MessageList::MaxLines; ++i) output += "line " + std::to_string(i) + "\r\n";
    output += "dropped\r\n\r\nalso\rdropped\nthe last, unended";
    list_.Begin(StringRef("Compile"));
    // With a piece size of 1 the cut falls between a carriage return and its line feed, and also
    // inside a tabbed or overwritten line.
    for (size_t at = 0; at < output.size(); at += GetParam())
        Feed(output.substr(at, GetParam()));
    list_.Finish(CaptureEnd::Whole);
    ASSERT_EQ(list_.Count(), MessageList::MaxLines);
    Texts lines = Lines();
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3), (Texts{"Doneting 200", "aX      a       b",
                                                                std::string(MessageList::LineMax, 'x')}));
    EXPECT_TRUE(list_.IsMessage(3));
    // Four lines stand before the loop's, so MaxLines - 4 of the loop's lines are kept, numbered
    // from 0 to MaxLines - 5.
    EXPECT_EQ(lines.back(), "line " + std::to_string(MessageList::MaxLines - 5));
    // Four lines of the loop, three after it and the unended one.
    EXPECT_EQ(list_.Dropped(), 4u + 3u + 1u);
    EXPECT_EQ(list_.Full(), MessageList::Limit::Lines);
}

INSTANTIATE_TEST_SUITE_P(Pieces, MessageListPiecesTest, ::testing::Values(1, 2, 3, 7, 64, 512, 100000));

TEST_F(MessageListTest, ALineEndThatClosesTheOutputLeavesNoLineToCount) {
    list_.Begin(StringRef("Compile"));
    for (int i = 0; i < MessageList::MaxLines; ++i) Feed("x\r\n");
    Feed("dropped\r\n");
    list_.Finish(CaptureEnd::Whole);
    EXPECT_EQ(list_.Dropped(), 1u);
    // The list goes on taking bytes after Finish, and the count of dropped lines carries on from
    // 1.
    Feed("\r");
    list_.Finish(CaptureEnd::Whole);
    EXPECT_EQ(list_.Dropped(), 2u) << "a carriage return alone is a line the screen would have begun";
}

}  // namespace
