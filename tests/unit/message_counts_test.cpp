/*
 * Checks the grading of compiler output: whether a message line is an error, how many errors and
 * warnings a captured list holds, and how those two numbers read in words. The grading and the
 * wording are driven by tables of cases. The counting needs a filled MessageList, so its fixture
 * feeds raw output text through one and hands that to CountMessages.
 */
#include "shell/compiler_output/message_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/heap.h"

namespace {

TEST(IsErrorMessage, TheFirstSeverityWordOutsideTheFileNameDecides) {
    struct Case {
        std::string Line;
        bool Error;
    };
    // A message without a severity word, such as the one for HELLO.PAS, is an error. ERROR.C with
    // "warning" is not, because the word in the file name is passed over.
    const Case cases[] = {
        {"BUGGY.C(4,5): Error: unknown identifier 'prinf'", true},
        {"BUGGY.C:5:13: error: expected ';' before '}'", true},
        {"Warning BUGGY.C 1: the header is not used", false},
        {"Warning W8004 HELLO.C 12: 'x' is assigned a value that is never used", false},
        {"HELLO.C:3:1: warning: the error variable is unused", false},
        {"HELLO.C:3:1: note: declared here", false},
        {"**Error** START.ASM(14) Illegal instruction", true},
        {"*Warning* START.ASM(14) Operand size", false},
        {"HELLO.PAS(12): Unknown identifier", true},
        {"ERROR.C(3): warning: shadowed", false},
        {"WARN.C(3) Fatal: out of memory", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsErrorMessage(StringRef(c.Line.data(), u16(c.Line.size()))), c.Error) << c.Line;
}

class MessageCountsTest : public ::testing::Test {
protected:
    // The list takes its memory from the program heap, so the heap must be set up before Begin.
    void SetUp() override { Runtime::ProgramHeap.Init(heap_, heap_ + sizeof heap_); }
    void TearDown() override { list_.Release(); }
    // Both calls in a test fill the same list_, so a second capture replaces the first and the
    // returned reference then shows the new lines.
    const MessageList& Captured(const std::string& output) {
        EXPECT_TRUE(list_.Begin(StringRef("Compile")));
        list_.Take(StringRef(output.data(), u16(output.size())));
        list_.Finish(CaptureEnd::Whole);
        return list_;
    }

    alignas(4) static inline u8 heap_[16 * 1024];
    MessageList list_;
};

TEST_F(MessageCountsTest, MessagesAloneCountNotesAndHintsAsWarnings) {
    MessageCounts counts = CountMessages(Captured(
        "Compiling HELLO.C\r\n"
        "HELLO.C:3:1: error: expected ';'\r\n"
        "2 errors, 1 warning in total\r\n"   // no message: not counted, whatever it says
        "  HELLO.C:3:1: error: echoed source\r\n"
        "HELLO.C:4:1: warning: unused\r\n"
        "HELLO.C:5:1: note: declared here\r\n"
        "HELLO.PAS(7) Hint: value never used\r\n"
        "HELLO.PAS(9): Fatal: cannot go on\r\n"));
    // The errors are the unindented "error" line and the "Fatal" one. The warnings are the
    // "warning", "note" and "Hint" lines.
    EXPECT_EQ(counts.Errors, 2);
    EXPECT_EQ(counts.Warnings, 3);
    EXPECT_EQ(CountMessages(Captured("nothing to report\r\n")).Errors, 0);
}

TEST(CountsInWords, SingularAndPluralAndTheEmptyParts) {
    struct Case {
        u16 Errors, Warnings;
        const char* Text;
    };
    const Case cases[] = {
        {0, 0, "no messages"},      {1, 0, "1 error"},           {2, 0, "2 errors"},
        {0, 1, "1 warning"},        {0, 2, "2 warnings"},        {2, 1, "2 errors, 1 warning"},
        {1, 2, "1 error, 2 warnings"}, {400, 400, "400 errors, 400 warnings"},
    };
    for (const Case& c : cases) {
        // The result carries its own length, and the string compared is built from it.
        CountsText text = CountsInWords(MessageCounts{c.Errors, c.Warnings});
        EXPECT_EQ(std::string(text.Text, text.Length), c.Text) << c.Errors << " " << c.Warnings;
    }
}

}  // namespace
