/*
 * Drives ReadAnswer with scripted keys on a simulated machine and checks the returned text, the
 * echo on the screen and the final cursor. Ask does the common path: place the cursor, write the
 * prompt, queue the keys, read, and confirm that no key is left over. Prompts go through Console
 * because the answer is echoed from wherever the prompt left the cursor. The later tests make that
 * echo wrap or scroll, where erasing has to find cells on an earlier row. Console and Runtime hold
 * shared state, so the fixture sets it before a test and clears the break settings after it.
 */
#include "installer/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"
#include "tests/unit/test_support.h"

namespace {

// Key words hold the scan code in the high byte and the character in the low one: Enter is 0x1C
// with 0x0D, while Left and F1 have a zero character.
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Esc = 0x011B;
constexpr uint16_t CtrlC = 0x2E03;
constexpr uint16_t CtrlBreak = 0x0000;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t F1 = 0x3B00;
constexpr uint16_t Tab = 0x0F09;
constexpr uint8_t Colour = 0x1E;

// Screen rows come back padded with blanks to the full width, so trailing spaces are dropped
// before comparing. A prompt that ends in a space must be trimmed on the expected side as well.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class LineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Console::Init();
        Console::TextAttr = Colour;
        Runtime::BreakPending = 0;
        Console::BreakAfterOutput = true;
    }
    void TearDown() override {
        // These flags are global and would otherwise carry over into tests of other fixtures.
        Console::BreakAfterOutput = false;
        Runtime::BreakPending = 0;
    }

    // Writes the prompt at (column, row) and reads one answer.
    std::string Ask(const std::string& prompt, u8 column, u8 row, const std::vector<uint16_t>& keys) {
        Console::GotoXY(column, row);
        Console::Write(StringRef(prompt.data(), uint16_t(prompt.size())));
        HostMachine::PushKeys(keys);
        Answer answer = ReadAnswer();
        // Enter must be the last key taken, so a leftover means the read ended early.
        EXPECT_EQ(HostMachine::KeysLeft(), 0u);
        return std::string(answer.Text, answer.Length);
    }
};

struct EditCase {
    const char* what;
    std::vector<uint16_t> keys;
    std::string answer;
};

TEST_F(LineInputTest, EditingKeysShapeTheAnswerAndItsEcho) {
    const EditCase cases[] = {
        {"plain", Typed("DUV") + std::vector<uint16_t>{Enter}, "DUV"},
        {"empty", {Enter}, ""},
        {"backspace", Typed("DUX") + std::vector<uint16_t>{Backspace} + Typed("V") + std::vector<uint16_t>{Enter},
         "DUV"},
        {"backspace on nothing", std::vector<uint16_t>{Backspace, Backspace} + Typed("D") + std::vector<uint16_t>{Enter},
         "D"},
        {"esc", Typed("WRONG\\PATH") + std::vector<uint16_t>{Esc} + Typed("OK") + std::vector<uint16_t>{Enter}, "OK"},
        {"esc then enter", Typed("ABC") + std::vector<uint16_t>{Esc, Enter}, ""},
        {"ctrl+c, tab and extended keys", Typed("A") + std::vector<uint16_t>{CtrlC, Tab, Left, F1} + Typed("B") +
                                              std::vector<uint16_t>{Enter},
         "AB"},
        {"case and punctuation kept", Typed("d:\\Apps x") + std::vector<uint16_t>{Enter}, "d:\\Apps x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes on row 8, so the machine is reset to keep the previous echo out of the
        // comparison.
        HostMachine::Reset();
        Console::Init();
        Console::TextAttr = Colour;
        const std::string prompt = "Prompt: ";
        EXPECT_EQ(Ask(prompt, 1, 8, c.keys), c.answer);
        EXPECT_EQ(Trimmed(HostMachine::Text(8)), Trimmed(prompt + c.answer))
            << "the echo shows the answer and nothing else";
        Machine::CursorState cursor = HostMachine::Cursor();
        // Cursor() counts from 0 while GotoXY and Text count from 1, so row 8 here is the line
        // below the prompt.
        EXPECT_EQ(cursor.Row, 8) << "Enter moves to the next line";
        EXPECT_EQ(cursor.Column, 0);
    }
}

TEST_F(LineInputTest, EchoIsInTheTextColour) {
    Ask("", 1, 5, Typed("AB") + std::vector<uint16_t>{Backspace, Enter});
    EXPECT_EQ(HostMachine::AttrAt(5, 1), Colour);
    EXPECT_EQ(HostMachine::At(5, 2).Char, ' ');
    EXPECT_EQ(HostMachine::AttrAt(5, 2), Colour) << "an erased cell keeps the text colour";
}

TEST_F(LineInputTest, AtMost126CharactersAreTakenAndEchoed) {
    std::string typed(130, 'A');
    // Index 125 is the 126th character, the last one accepted; the four after it must be dropped.
    // Starting at column 1, the echo takes 80 cells of row 3 and 46 of row 4.
    typed[125] = 'Z';
    std::string answer = Ask("", 1, 3, Typed(typed) + std::vector<uint16_t>{Enter});
    EXPECT_EQ(answer.size(), 126u);
    EXPECT_EQ(answer.back(), 'Z');
    EXPECT_EQ(Trimmed(HostMachine::Text(3)) + Trimmed(HostMachine::Text(4)), answer)
        << "keys past the limit show nothing";
    EXPECT_EQ(Trimmed(HostMachine::Text(5)), "");
}

TEST_F(LineInputTest, BackspaceAndEscErasePastALineWrap) {
    const std::string prompt = "Enter the letter of the drive to install DUV: ";  // 46 characters
    std::string typed(40, 'B');  // runs 6 characters onto the next row
    // The prompt leaves 34 cells on row 8, so 6 of the 40 letters land on row 9. Seven backspaces
    // clear those 6 and the one in column 80, leaving 33, and C then fills column 80 again.
    std::string answer = Ask(prompt, 1, 8, Typed(typed) + std::vector<uint16_t>{Backspace} +
                                               std::vector<uint16_t>(6, Backspace) + Typed("C") +
                                               std::vector<uint16_t>{Enter});
    EXPECT_EQ(answer, std::string(33, 'B') + "C");
    EXPECT_EQ(Trimmed(HostMachine::Text(8)), prompt + std::string(33, 'B') + "C");
    EXPECT_EQ(Trimmed(HostMachine::Text(9)), "");

    HostMachine::Reset();
    Console::Init();
    answer = Ask(prompt, 1, 8, Typed(typed) + std::vector<uint16_t>{Esc, Enter});
    EXPECT_EQ(answer, "");
    EXPECT_EQ(Trimmed(HostMachine::Text(8)), Trimmed(prompt)) << "Esc leaves the prompt alone";
    EXPECT_EQ(Trimmed(HostMachine::Text(9)), "");
}

TEST_F(LineInputTest, ErasingAfterTheEchoScrolledTheScreenTakesTheRightCells) {
    // The 80th letter fills the bottom row and the screen scrolls, putting 80 letters on row 24
    // and 5 on row 25. Six backspaces remove those 5 and the last cell of row 24, so 79 remain.
    std::string typed(85, 'S');  // from row 25 column 1: fills it and scrolls once
    std::string answer = Ask("", 1, 25, Typed(typed) + std::vector<uint16_t>(6, Backspace) +
                                            std::vector<uint16_t>{Enter});
    EXPECT_EQ(answer, std::string(79, 'S'));
    EXPECT_EQ(Trimmed(HostMachine::Text(23)), "");
    EXPECT_EQ(Trimmed(HostMachine::Text(24)), std::string(79, 'S'));
    EXPECT_EQ(Trimmed(HostMachine::Text(25)), "");
    EXPECT_EQ(HostMachine::Cursor().Row, 24);
    EXPECT_EQ(HostMachine::Cursor().Column, 0);
}

TEST_F(LineInputTest, CtrlBreakWritesCaretCAndEndsWith255) {
    Console::GotoXY(1, 8);
    Console::Write(StringRef("Prompt: "));
    // Enter is queued behind the break so that a read which ignored the break would return and
    // reach FAIL instead of running out of keys.
    HostMachine::PushKeys(Typed("AB") + std::vector<uint16_t>{CtrlBreak, Enter});
    Runtime::BreakPending = 0;
    try {
        ReadAnswer();
        FAIL() << "the answer was read past Ctrl+Break";
    } catch (const HostMachine::Halted& halted) {
        EXPECT_EQ(halted.ExitCode, 255);
    }
    EXPECT_EQ(Trimmed(HostMachine::Text(8)), "Prompt: AB^C");
    EXPECT_EQ(HostMachine::Cursor().Row, 8);
    EXPECT_EQ(HostMachine::Cursor().Column, 0);
}

}  // namespace
